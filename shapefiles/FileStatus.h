// The outcome of reading or writing a shape file: ok, or failed with a
// one-line reason a user can read. Nothing in this library throws.
#pragma once

#include <string>
#include <utility>

struct TFileStatus {
    bool ok = true;
    std::string reason;  // empty when ok

    static TFileStatus Ok() { return {}; }
    static TFileStatus Fail(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};
