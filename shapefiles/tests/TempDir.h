// A fresh folder under the system's temporary folder, removed at the end.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// Owns one folder for the object's lifetime and deletes it with all it holds. Copying is deleted
// because two owners would remove the same folder.
class TTempDir {
public:
    TTempDir()
    {
        // Tells apart several objects in one process; the process id tells apart processes.
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("plivet-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TTempDir()
    {
        // The overload with an error code does not throw, which a destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // The stream closes on return, so the caller can read the file straight away.
    std::filesystem::path Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        const std::filesystem::path file = path_ / name;
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return file;
    }

private:
    std::filesystem::path path_;
};
