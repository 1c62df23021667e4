// One way to say "a value or an error": what every loader, parser and fallible call returns.
//
// A Result holds either a value or an error text in words, never both and never an empty error.
// The error side is spelt at the return site, `return engine::Error{"no content file 'x'"};`, and
// passed on across types with `return r.Failure();`. Reading the value of a failed Result is a
// programming fault and stops the program with its error on stderr: check ok() (or the bool
// conversion) first. Nothing here throws, so a failure never crosses a frame as an exception.
// Result<void> is the same for calls that only succeed or fail.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace engine {

struct Error {
    std::string text;
};

namespace detail {
[[noreturn]] inline void ResultValueOfFailure(const std::string& error) {
    std::fprintf(stderr, "engine::Result: value read from a failure: %s\n", error.c_str());
    std::abort();
}
inline std::string NonEmptyError(std::string text) { return text.empty() ? std::string("failed") : text; }
}  // namespace detail

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit, so `return value;` reads plainly
    Result(Error error) : error_(detail::NonEmptyError(std::move(error.text))) {}  // NOLINT

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Empty on success.
    const std::string& error() const { return error_; }
    // The error, to return from a function of another result type.
    Error Failure() const { return Error{error_}; }

    T& value() & { return Checked(); }
    const T& value() const& { return const_cast<Result*>(this)->Checked(); }
    T&& value() && { return std::move(Checked()); }
    T& operator*() & { return Checked(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(Checked()); }
    T* operator->() { return &Checked(); }
    const T* operator->() const { return &value(); }

    T ValueOr(T fallback) const& { return ok() ? *value_ : std::move(fallback); }
    T ValueOr(T fallback) && { return ok() ? std::move(*value_) : std::move(fallback); }

    // The same result with `prefix` in front of its error (a file's or an entry's name); a value
    // passes through unchanged.
    Result Prefixed(const std::string& prefix) && {
        if (!ok()) error_ = prefix + error_;
        return std::move(*this);
    }

private:
    T& Checked() {
        if (!value_) detail::ResultValueOfFailure(error_);
        return *value_;
    }

    std::optional<T> value_;
    std::string error_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(detail::NonEmptyError(std::move(error.text))), failed_(true) {}  // NOLINT

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }
    Error Failure() const { return Error{error_}; }

    Result Prefixed(const std::string& prefix) && {
        if (failed_) error_ = prefix + error_;
        return std::move(*this);
    }

private:
    std::string error_;
    bool failed_ = false;
};

}  // namespace engine
