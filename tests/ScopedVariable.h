// An environment variable set, or unset, while the object lives; then as it was.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

class ScopedVariable {
public:
    // nullopt unsets it.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : ScopedVariable(name) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Kept as it is, and put back at the end whatever the test sets meanwhile.
    explicit ScopedVariable(const char* name) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
    }
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};
