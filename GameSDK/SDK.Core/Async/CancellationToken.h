#pragma once
// Cancellation for the SDK's asynchronous steps. A source hands out tokens; Cancel is seen by
// every token of that source, from any thread. A default token is never cancelled.
#include <atomic>
#include <memory>

namespace SDK::Core {

class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return _flag && _flag->load(); }
    static CancellationToken None() { return {}; }

private:
    explicit CancellationToken(std::shared_ptr<std::atomic<bool>> flag) : _flag(std::move(flag)) {}
    std::shared_ptr<std::atomic<bool>> _flag;
    friend class CancellationTokenSource;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _flag(std::make_shared<std::atomic<bool>>(false)) {}
    CancellationToken Token() const { return CancellationToken(_flag); }
    void Cancel() { _flag->store(true); }
    bool IsCancellationRequested() const { return _flag->load(); }

private:
    std::shared_ptr<std::atomic<bool>> _flag;
};

} // namespace SDK::Core
