#pragma once
// What tells the guard kinds apart in their state machines: one row per kind (A to G; H uses E's)
// of the rules their states follow. Each role (idle, patrol, attack, follow-up, search) is one
// state class that reads its kind's row; the named kind states (A_Idle, ..., G_SearchPlayer) only
// pick the row.
#include <optional>
#include <typeindex>

namespace RunTime {

struct EnemyKindRules {
    // Which way an idle guard faces: along the longer free run of its row (A) or column (B), or
    // one of the four directions at random.
    enum class Facing { RowRuns, ColumnRuns, Random };
    // What an attack broadcasts when it becomes ready to fire.
    enum class Broadcast { None, AssistedShooting, ConcentrateFire };
    // The cells a patrol walks between, made on every patrol enter from the guard's spawn cell.
    enum class Candidates {
        RowRuns,          // the spawn cell and its row's free runs (A)
        ColumnAndRowRuns, // the spawn cell, its column's runs, then its row's (B)
        Area,             // free cells within the patrol range (6) of the spawn cell (C to E)
        PatrolRangeArea,  // free cells within |PatrolRange| - 1 of the spawn cell (F, G)
    };
    // How the next patrol cell is chosen from the candidates.
    enum class NextCell {
        Farthest,   // the first of the farthest from the current cell (A, B)
        RandomFar,  // at random, at least range - 1 from the current cell (C to E)
        RandomNear, // at random, nearer than range - 1 to the current cell (F, G)
    };
    // Which calls for help a patrol answers when a shot is heard and the player is not in line.
    enum class AssistedAnswer { None, FollowUp, Ignore };

    char kind;
    Facing idleFacing;
    // The attack may start ready at once when the machine's "FastShoot" flag asks (D to G).
    bool readsFastShoot;
    Broadcast readyBroadcast;
    // Patrol sight reaches the view cone's range (B) rather than 20 units.
    bool sightRangeIsConeRange;
    Candidates candidates;
    NextCell nextCell;
    // None: assisted-shooting calls are not heard (A, B); else heard, with what a failed line
    // test does.
    AssistedAnswer assisted;
    // Hears kills and opened chests and goes to look (D to G).
    bool investigates;
    // The block of cells searched around a noise is PatrolRange.x by .y (F, G), else 3 by 3.
    bool investigateInPatrolRange;
    // Each patrol walk starts the walking animation (D to G; the others start it on enter).
    bool animatesEachWalk;
    // Writes each chosen patrol cell to the debug log (F, G).
    bool logsPatrolTarget;
    // A failed sight test is logged and the patrol goes on (G).
    bool catchesSightErrors;
    // Cells around the player a search runs between: distance below this (E, F: 5; G: 2).
    int searchRange;

    std::type_index idle, patrol, attack, followUp;
    std::optional<std::type_index> search;

    // Where an attack goes 0.6 s after it lost the player.
    std::type_index AttackLost() const { return kind <= 'B' ? patrol : followUp; }
    // Where a chase goes when its time runs out.
    std::type_index FollowUpTimeout() const { return search ? *search : patrol; }

    static const EnemyKindRules& A();
    static const EnemyKindRules& B();
    static const EnemyKindRules& C();
    static const EnemyKindRules& D();
    static const EnemyKindRules& E();
    static const EnemyKindRules& F();
    static const EnemyKindRules& G();
};

} // namespace RunTime
