#pragma once

// Sets an environment variable for a scope and puts the earlier value back (or unsets it)
// at the end, so a test that needs a variable leaves the next test of the same program
// the environment it started with.

#include <cstdlib>
#include <optional>
#include <string>

namespace zelka::testing {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* earlier = std::getenv(name)) earlier_ = earlier;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (earlier_) {
            setenv(name_.c_str(), earlier_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> earlier_;
};

}  // namespace zelka::testing
