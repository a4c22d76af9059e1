// Environment variables set (or unset) for one test and put back as they
// were when it ends, a failed assertion included.
#pragma once

#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

class ScopedEnv {
  public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        for (const auto& [name, value] : saved)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }
    void set(const std::string& name, const std::string& value) {
        keep(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name) {
        keep(name);
        unsetenv(name.c_str());
    }

  private:
    std::map<std::string, std::optional<std::string>> saved;
    void keep(const std::string& name) {
        if (saved.count(name)) return;
        const char* value = getenv(name.c_str());
        saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
};
