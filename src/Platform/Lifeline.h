#pragma once

#include <atomic>
#include <memory>

namespace Platform {

// Tells closures that outlive their object (queued work, a service's
// answer on another thread, an alert's reply) whether it is still there.
// The object holds a Lifeline; each closure captures a Token and checks it
// before touching the object. The lifeline ends when it is destroyed, or
// earlier with end(): at the top of a destructor, before the members a
// closure would reach are gone. Tokens may be checked on any thread.
class Lifeline {
public:
    class Token {
    public:
        Token() = default;
        bool alive() const {
            const auto flag = _flag.lock();
            return flag && flag->load();
        }
        explicit operator bool() const { return alive(); }

    private:
        friend class Lifeline;
        explicit Token(std::weak_ptr<std::atomic<bool>> flag) : _flag(std::move(flag)) {}
        std::weak_ptr<std::atomic<bool>> _flag;
    };

    Lifeline() = default;
    ~Lifeline() { end(); }
    Lifeline(const Lifeline&) = delete;
    Lifeline& operator=(const Lifeline&) = delete;

    Token token() const { return Token(_flag); }
    void end() { _flag->store(false); }

private:
    std::shared_ptr<std::atomic<bool>> _flag = std::make_shared<std::atomic<bool>>(true);
};

} // namespace Platform
