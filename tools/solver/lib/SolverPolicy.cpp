/*
 * Each call turns the live game into one tap or one wait, and Play carries that answer out on the
 * driver. Next settles leads, hints and pacing first and hands the rest to Decide. Decide projects
 * the guards' cones onto one flat array of seen cells, runs a breadth-first search over the cells
 * left, and tries a strike, a walk and a retreat in that order. Cell arrays are indexed x * height
 * + y throughout. The only state kept between calls is the random generator and three frame
 * numbers, so whoever plays a tap must report it through TapPlayed.
 */
#include "tools/solver/lib/SolverPolicy.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameMode/TeachingMode.h"
#include "GameMain/Scripts/UI/GameForm.h"
#include "GameMain/Scripts/UI/UIExtension.h"
#include "GameMain/Scripts/Utility/AStart.h"
#include "tools/lib/SightLine.h"
#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace Tools {

namespace {

using RunTime::GameGridPos;

// atan2 answers in radians, while facings, cone angles and margins are all compared in degrees.
constexpr float kRadToDeg = 57.2957795f;
// Straight steps come before diagonals. The order decides which of several equally short routes
// the search records, so changing it changes the walks played for a given seed.
constexpr int kSteps[8][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

// Folds the difference into 0 to 180, so inputs need not share a range: 350 and 10 differ by 340,
// which becomes 20.
float AngleDiff(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

// A plain distance in the x/y plane, not a squared one, so it compares directly with limits in
// world units. Z is ignored.
float Distance2(const Engine::Vector3& a, const Engine::Vector3& b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Whether the segment from a guard's eye to a cell centre runs clear of walls and boxes (grass
// along the way hides what is behind it; the cell looked at is judged by the cone itself).
bool ClearView(const WalkGrid& grid, const Engine::Vector3& from, const Engine::Vector3& to,
               GameGridPos target) {
    // In cells: a world unit is a quarter cell (exact in float, so the samples fall as in world units).
    return SightLineClear(from.x / 4.0f, from.y / 4.0f, to.x / 4.0f, to.y / 4.0f, [&](int x, int y) {
        // Answers true for a cell that blocks the view. The target is exempt, or a grass cell
        // could never be seen even from beside it; MarkCone applies its own distance limit to
        // grass.
        return !(x == target.x && y == target.y) && (!grid.Walkable(x, y) || grid.Grass(x, y));
    });
}

// The cells one guard can see now, with margins.
void MarkCone(const WalkGrid& grid, const GuardView& g, const PolicyParams& p, std::vector<char>& seen) {
    // A guard without a range of its own is given 12 units, so with the default margin it reaches
    // 13.5.
    float range = (g.coneRange > 0 ? g.coneRange : 12.0f) + p.coneMargin;
    // The cone angle is the full opening, halved because cells are compared with the facing on one
    // side. With no angle set and the default margin this is 45 + 12 = 57 degrees, which an alert
    // guard widens to 75.
    float half = (g.coneAngle > 0 ? g.coneAngle / 2.0f : 45.0f) + p.angleMargin;
    if (g.alert) half = std::max(half, 75.0f);
    for (int x = 0; x < grid.width; ++x)
        for (int y = 0; y < grid.height; ++y) {
            if (!grid.Walkable(x, y)) continue;
            Engine::Vector3 c = GameDriver::CellCentre({x, y});
            float d = Distance2(g.coneOrigin, c);
            // Cell centres lie 4 units apart, so 3 units takes in little more than the cell the
            // eye is in.
            bool close = d < 3.0f; // the guard's own cell and what touches it in front
            if (d > range) continue;
            float a = std::atan2(c.y - g.coneOrigin.y, c.x - g.coneOrigin.x) * kRadToDeg;
            bool inAngle = AngleDiff(a, g.coneFacing) <= half;
            // Close cells count up to 90 degrees on either side even when the cone is narrower;
            // farther ones must lie inside the cone.
            if (!inAngle && !(close && AngleDiff(a, g.coneFacing) <= 90.0f)) continue;
            // Grass hides its cell beyond 4.5 units: a straight neighbour at 4 is still seen, a
            // diagonal one at about 5.7 is not.
            if (grid.Grass(x, y) && d > 4.5f) continue;
            if (!close && !ClearView(grid, g.coneOrigin, c, {x, y})) continue;
            // Marks are set and never cleared here, so calling this once per guard on the same
            // array gives the union of their cones.
            seen[static_cast<std::size_t>(x * grid.height + y)] = 1;
        }
}

// In dist, -1 means not reached. In parent, -1 marks the start as well as unreached cells, which
// is where PathTo stops.
struct Bfs {
    std::vector<int> dist, parent;
};

// Eight-way, no corner cutting (as the game walks), over walkable cells the filter allows; the
// start is always allowed.
template <class Allow> Bfs Search(const WalkGrid& grid, GameGridPos start, Allow allow) {
    Bfs b;
    std::size_t n = static_cast<std::size_t>(grid.width * grid.height);
    b.dist.assign(n, -1);
    b.parent.assign(n, -1);
    // A start off the grid leaves every distance at -1, so callers simply find no reachable cell.
    if (!grid.Contains(start.x, start.y)) return b;
    auto index = [&](int x, int y) { return x * grid.height + y; };
    std::deque<GameGridPos> open{start};
    // The start is entered without asking the filter, so a player already standing in a cone can
    // still search for a way out.
    b.dist[static_cast<std::size_t>(index(start.x, start.y))] = 0;
    while (!open.empty()) {
        GameGridPos c = open.front();
        open.pop_front();
        int cd = b.dist[static_cast<std::size_t>(index(c.x, c.y))];
        for (auto& s : kSteps) {
            int nx = c.x + s[0], ny = c.y + s[1];
            // Neighbours may lie off the grid; this relies on Walkable refusing them, as the index
            // below is not checked again.
            if (!grid.Walkable(nx, ny) || !allow(nx, ny)) continue;
            // Going from (2,2) to (3,3) needs both (2,3) and (3,2) walkable. The filter is not
            // asked about those two, so a route may pass the corner of a seen cell.
            if (s[0] != 0 && s[1] != 0 && (!grid.Walkable(c.x, ny) || !grid.Walkable(nx, c.y))) continue;
            auto ni = static_cast<std::size_t>(index(nx, ny));
            // Every step costs 1, diagonals too, so the first arrival is already the shortest and
            // later ones are dropped.
            if (b.dist[ni] >= 0) continue;
            b.dist[ni] = cd + 1;
            b.parent[ni] = index(c.x, c.y);
            open.push_back({nx, ny});
        }
    }
    return b;
}

// Follows parents back from the goal and reverses them, so path[0] is the start and path[k] lies k
// steps on. With height 10, index 34 decodes to cell (3,4). The goal must have been reached: an
// unreached one yields a path holding only itself.
std::vector<GameGridPos> PathTo(const WalkGrid& grid, const Bfs& b, GameGridPos goal) {
    std::vector<GameGridPos> path;
    int i = goal.x * grid.height + goal.y;
    while (i >= 0) {
        path.push_back({i / grid.height, i % grid.height});
        i = b.parent[static_cast<std::size_t>(i)];
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Matches on the asset path and on being active, so a hint that is present but hidden does not
// hold the policy up.
Framework::EntityLogic* TutorialHint() {
    auto* entities = RunTime::GameEntry::Entity();
    auto* group = entities ? entities->GetEntityGroup("Effects") : nullptr;
    if (!group) return nullptr;
    for (auto* e : group->GetAllEntities())
        if (e->EntityAssetName() == RunTime::TeachingMode::TouchHintAssetPath &&
            e->gameObject()->activeInHierarchy())
            return e;
    return nullptr;
}

} // namespace

// The generator is seeded once and advances with each pacing check and decision, so a seed repeats
// its play only when the calls and the game state repeat too.
SolverPolicy::SolverPolicy(PolicyParams params) : _params(params), _rng(params.seed) {}

PolicyAction SolverPolicy::Next(const GameDriver& driver) {
    // The frame a tap would land on, counted the same way as the frame passed to TapPlayed.
    std::int64_t frame = driver.Frame() + 1;
    if (frame - _lastTap < _params.minTapGap) return PolicyAction::Wait();
    auto* ui = RunTime::GameEntry::UI();
    // A lead stops the game until its ring is tapped.
    if (ui && RunTime::UIExtension::HasUIForm(*ui, RunTime::UIFormId::LeadForm) && driver.GameStopped()) {
        // The ring is placed on its target a frame after the form opens; a player reads the lead
        // before tapping it.
        if (_leadSeen < 0) _leadSeen = frame;
        // A lead first seen at frame 100 is tapped from frame 120 on.
        if (frame - _leadSeen < kLeadReadFrames) return PolicyAction::Wait();
        auto* go = driver.App()->scene().Find("OnclickBtn");
        // A missing or inactive button gives null, which means waiting and looking again on the
        // next call.
        auto* rt = go && go->activeInHierarchy() ? go->GetComponent<Engine::RectTransform>() : nullptr;
        if (!rt) return PolicyAction::Wait();
        Engine::Rect r = rt->screenRect();
        PolicyAction a;
        a.kind = PolicyAction::Kind::Tap;
        a.x = r.x + r.width / 2;
        a.y = r.y + r.height / 2;
        a.why = "lead";
        return a;
    }
    // Forgetting the frame here gives the next lead its own full reading time.
    _leadSeen = -1;
    if (driver.Status() != LevelStatus::Playing) return PolicyAction::Wait();
    if (auto* hint = TutorialHint()) {
        PolicyAction a;
        // Hints are paced more slowly than other taps: 30 frames after the last one, against the
        // default gap of 10.
        if (frame - _lastTap < 30) return PolicyAction::Wait();
        if (auto s = driver.ScreenOf(hint->transform()->position())) {
            a.kind = PolicyAction::Kind::Tap;
            a.x = s->x;
            a.y = s->y;
            a.why = "hint";
            return a;
        }
        // While a hint is showing, the policy makes no move of its own, even if the hint cannot be
        // placed on the screen.
        return PolicyAction::Wait();
    }
    std::uniform_int_distribution<int> jitter(0, 2);
    // The jitter is drawn anew on every check. With decideEvery at 6 and a decision at frame 100,
    // the next comes at 106, 107 or, at the latest check, 108, if nothing else holds it back.
    if (frame - _lastDecision < _params.decideEvery + jitter(_rng)) return PolicyAction::Wait();
    // Noted before deciding, so a decision that ends in waiting also uses up its turn.
    _lastDecision = frame;
    return Decide(driver);
}

PolicyAction SolverPolicy::Play(GameDriver& driver) {
    PolicyAction a = Next(driver);
    if (a.kind == PolicyAction::Kind::Tap) {
        // Must come before the tap, because tapping advances the driver's frame count.
        TapPlayed(driver.Frame() + 1);
        driver.Tap(a.x, a.y);
    } else {
        driver.Step();
    }
    return a;
}

std::optional<Engine::Vector3> SolverPolicy::PlayPoint(const GameDriver& driver,
                                                       const Engine::Vector3& world) {
    auto s = driver.ScreenOf(world);
    if (!s) return std::nullopt;
    auto* app = driver.App();
    float w = static_cast<float>(app->screenWidth()), h = static_cast<float>(app->screenHeight());
    // Points within 20 pixels of the screen's edge are refused.
    if (s->x < 20 || s->y < 20 || s->x > w - 20 || s->y > h - 20) return std::nullopt;
    auto hits = Engine::EventSystem::RaycastAll({s->x, s->y});
    // Only the front hit counts: a button or another form lying over the touch area takes the tap,
    // so the point is refused.
    if (hits.empty() || !hits.front().gameObject) return std::nullopt;
    Engine::GameObject* top = hits.front().gameObject.Get();
    if (!top->GetComponentInParent<RunTime::GameForm>() || top->name() != "TouchArea") return std::nullopt;
    return s;
}

// Fills the action only on success, so Decide can reuse the same one for candidate after
// candidate.
bool SolverPolicy::TapPoint(const GameDriver& driver, const Engine::Vector3& world, PolicyAction& out,
                            const char* why) const {
    auto s = PlayPoint(driver, world);
    if (!s) return false;
    out.kind = PolicyAction::Kind::Tap;
    out.x = s->x;
    out.y = s->y;
    out.why = why;
    return true;
}

PolicyAction SolverPolicy::Decide(const GameDriver& driver) {
    auto player = driver.Player();
    if (!player || !player->entered) return PolicyAction::Wait();
    auto guards = driver.Guards();
    if (guards.empty()) return PolicyAction::Wait();
    WalkGrid grid = driver.Grid();
    if (grid.width == 0) return PolicyAction::Wait();
    auto at = [&](const std::vector<char>& v, int x, int y) {
        return v[static_cast<std::size_t>(x * grid.height + y)] != 0;
    };
    std::vector<char> seen(grid.walkable.size(), 0);
    for (const auto& g : guards)
        MarkCone(grid, g, _params, seen);
    GameGridPos pc = player->cell;
    // Contains guards the array lookup; a player off the grid counts as unseen.
    bool inDanger = grid.Contains(pc.x, pc.y) && at(seen, pc.x, pc.y);
    PolicyAction a;

    // Close behind a guard (or close enough to strike an unshielded one first): strike.
    const GuardView* strike = nullptr;
    float strikeBest = std::numeric_limits<float>::max();
    for (const auto& g : guards) {
        float d = Distance2(player->position, g.position);
        float toPlayer =
            std::atan2(player->position.y - g.position.y, player->position.x - g.position.x) * kRadToDeg;
        // With a facing of 0, a player at 170 degrees is behind and one at 60 is in front.
        bool behind = AngleDiff(toPlayer, g.facing) > 90.0f;
        // At the default distance of 7, a shielded guard is struck only from behind. An unshielded
        // one 6 units off may be struck from the front if the player is unseen, and within 4.5
        // units in any case.
        bool ok = (d <= _params.strikeDistance && (behind || !inDanger) && (behind || !g.shielded)) ||
                  (d <= 4.5f && !g.shielded);
        if (ok && d < strikeBest) {
            strike = &g;
            strikeBest = d;
        }
    }
    if (strike) {
        // The player is already on its way to a guard, so another tap is held back.
        if (player->following && player->moving) return PolicyAction::Wait();
        if (TapPoint(driver, strike->position, a, "strike")) return a;
    }

    // The nearest safe approach to any guard: a cell no cone sees, near the guard, behind it when
    // it carries a shield.
    Bfs safe = Search(grid, pc, [&](int x, int y) { return !at(seen, x, y); });
    struct Goal {
        GameGridPos cell;
        int dist;
        float tie;
    };
    std::vector<Goal> goals;
    // The noise is under 1.5 steps, so guards 5 and 6 steps away may swap places while 5 and 7
    // cannot.
    std::uniform_real_distribution<float> tie(0.0f, 1.5f);
    for (const auto& g : guards) {
        std::optional<Goal> best;
        // Two cells each way cover the default strike distance: the centre of a third cell is at
        // least 10 units from a guard standing within its own. A strike distance above that needs
        // a wider window.
        for (int x = g.cell.x - 2; x <= g.cell.x + 2; ++x)
            for (int y = g.cell.y - 2; y <= g.cell.y + 2; ++y) {
                // Walkable goes first because the window can hang over the grid's edge, and the
                // lookups after it need a valid cell.
                if (!grid.Walkable(x, y) || at(seen, x, y)) continue;
                int d = safe.dist[static_cast<std::size_t>(x * grid.height + y)];
                if (d < 0) continue;
                Engine::Vector3 c = GameDriver::CellCentre({x, y});
                float dg = Distance2(c, g.position);
                if (dg > _params.strikeDistance) continue;
                float toCell = std::atan2(c.y - g.position.y, c.x - g.position.x) * kRadToDeg;
                // Stricter than the 90 degrees of the strike test, so a shielded guard may turn a
                // little before the player arrives and still be struck from behind.
                if (g.shielded && AngleDiff(toCell, g.facing) <= 100.0f) continue;
                if (!best || d < best->dist) best = Goal{{x, y}, d, 0};
            }
        if (best) {
            best->tie = static_cast<float>(best->dist) + tie(_rng);
            goals.push_back(*best);
        }
    }
    std::sort(goals.begin(), goals.end(), [](const Goal& a, const Goal& b) { return a.tie < b.tie; });
    const auto& realGrid = RunTime::GameData::transientData().GridMap;
    // Floor taps end at least 5.5 units from every guard. When the approach cell is nearer than
    // that, the loop below settles for an earlier cell on the path.
    auto clearOfGuards = [&](const Engine::Vector3& c) {
        for (const auto& g : guards)
            if (Distance2(c, g.position) < 5.5f) return false;
        return true;
    };
    // The game walks its own path to a tapped cell: the leg must keep that path out of the cones.
    auto legSafe = [&](GameGridPos to) {
        // Asks the game's own pathfinder on the live grid, since its route can differ from the one
        // the search found. The first node is skipped, as the player's own cell may be in a cone.
        auto path = RunTime::AStart::FindPathFormEigh(pc, to, realGrid);
        if (!path) return false;
        for (std::size_t i = 1; i < path->size(); ++i) {
            const auto* n = (*path)[i];
            if (at(seen, n->X(), n->Y())) return false;
        }
        return true;
    };
    // With the default of 6 a leg is 4 to 6 cells. maxLeg must be at least 2, or the lower bound
    // would pass the upper.
    std::uniform_int_distribution<int> leg(std::max(2, _params.maxLeg - 2), _params.maxLeg);
    int maxLeg = leg(_rng);
    for (const auto& goal : goals) {
        auto path = PathTo(grid, safe, goal.cell);
        // A single cell means the player already stands on this approach, so the next guard is
        // tried.
        if (path.size() <= 1) continue;
        // Tries the farthest cell of the leg first and shortens it until one passes; index 0 is
        // the player's own cell.
        for (int k = std::min<int>(maxLeg, static_cast<int>(path.size()) - 1); k >= 1; --k) {
            GameGridPos to = path[static_cast<std::size_t>(k)];
            Engine::Vector3 c = GameDriver::CellCentre(to);
            if (!clearOfGuards(c) || !legSafe(to)) continue;
            // The player is already walking to this cell, so tapping it again would gain nothing.
            if (player->walkGoal && *player->walkGoal == to && player->moving) return PolicyAction::Wait();
            if (TapPoint(driver, c, a, "walk")) return a;
        }
    }
    if (!inDanger) return PolicyAction::Wait();
    // Seen now and no safe approach: out of the cones by the shortest way.
    Bfs any = Search(grid, pc, [](int, int) { return true; });
    std::optional<GameGridPos> out;
    int outDist = 0;
    for (int x = 0; x < grid.width; ++x)
        for (int y = 0; y < grid.height; ++y) {
            int d = any.dist[static_cast<std::size_t>(x * grid.height + y)];
            // A distance of 0 is the player's own cell and -1 an unreachable one; neither is a way
            // out.
            if (d <= 0 || at(seen, x, y) || !clearOfGuards(GameDriver::CellCentre({x, y}))) continue;
            if (!out || d < outDist) {
                out = GameGridPos{x, y};
                outDist = d;
            }
        }
    if (out) {
        if (player->walkGoal && *player->walkGoal == *out && player->moving) return PolicyAction::Wait();
        // legSafe is not asked here, because the way out of a cone may itself cross seen cells.
        if (TapPoint(driver, GameDriver::CellCentre(*out), a, "retreat")) return a;
    }
    return PolicyAction::Wait();
}

} // namespace Tools
