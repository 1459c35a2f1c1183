#pragma once

#include <QString>

#include <type_traits>
#include <utility>
#include <variant>

namespace Voske {

// The user turned the operation down (a question answered No or Cancel, a file
// dialog closed); nothing was done and nothing needs saying.
struct Cancelled
{
};

// The operation could not be done, and why, in words fit to show the user.
struct Failed
{
    QString reason;
};

// What a routine that can fail returns: its value, Cancelled or Failed with the
// reason. One shape everywhere, so a caller cannot forget to ask afterwards
// and no reason is lost on the way to the window that shows it.
template <typename T = void>
class [[nodiscard]] Result
{
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

public:
    // Result<void> is Ok when made from nothing.
    Result()
        requires std::is_void_v<T>
        : m_state(std::monostate{})
    {
    }
    template <typename U = Value>
        requires(!std::is_void_v<T> && std::is_constructible_v<Value, U &&>
                 && !std::is_same_v<std::decay_t<U>, Cancelled>
                 && !std::is_same_v<std::decay_t<U>, Failed>
                 && !std::is_same_v<std::decay_t<U>, Result>)
    Result(U &&value) : m_state(std::in_place_index<0>, std::forward<U>(value))
    {
    }
    Result(Cancelled) : m_state(Cancelled{}) {}
    Result(Failed failure) : m_state(std::move(failure)) {}

    // A failure or cancellation carried over from a result of another type.
    template <typename U>
    static Result from(const Result<U> &other)
    {
        if (other.isCancelled())
            return Cancelled{};
        return Failed{other.reason()};
    }

    bool isOk() const { return m_state.index() == 0; }
    bool isCancelled() const { return m_state.index() == 1; }
    bool isFailed() const { return m_state.index() == 2; }
    explicit operator bool() const { return isOk(); }

    // Only on an Ok result.
    template <typename U = T>
        requires(!std::is_void_v<U>)
    const U &value() const & { return std::get<0>(m_state); }
    template <typename U = T>
        requires(!std::is_void_v<U>)
    U &value() & { return std::get<0>(m_state); }
    template <typename U = T>
        requires(!std::is_void_v<U>)
    U &&value() && { return std::get<0>(std::move(m_state)); }
    template <typename U = T>
        requires(!std::is_void_v<U>)
    const U *operator->() const { return &std::get<0>(m_state); }
    template <typename U = T>
        requires(!std::is_void_v<U>)
    U *operator->() { return &std::get<0>(m_state); }

    // Why it failed; empty unless Failed.
    QString reason() const { return isFailed() ? std::get<2>(m_state).reason : QString(); }

private:
    std::variant<Value, Cancelled, Failed> m_state;
};

} // namespace Voske
