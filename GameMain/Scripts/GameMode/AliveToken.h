#pragma once
// A callback guard for the flow's objects whose callbacks may come late: a banner that ends after
// its mode was cleared, an asset or a show that arrives after its state was left. Wrap gives the
// callback back so that it does nothing once the token has expired.
#include <memory>
#include <utility>

namespace RunTime {

class AliveToken {
public:
    void Renew() { _alive = std::make_shared<int>(0); }
    void Expire() { _alive.reset(); }
    template <class F> auto Wrap(F f) const {
        return [alive = std::weak_ptr<int>(_alive), f = std::move(f)](auto&&... args) mutable {
            if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace RunTime
