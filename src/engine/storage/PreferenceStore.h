#pragma once

#include "engine/storage/FileOperations.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::Storage {

// The key/value preference store: integers and strings under text keys, kept as one JSON object in a
// file of the data folder. Every change is written at once through the atomic write, so a crash never
// loses a value that a setter returned from (a failed write raises StorageError and the value is
// kept in memory only). A file that cannot be read is moved aside and the store starts empty.
class PreferenceStore final {
public:
    static constexpr std::string_view FileName = "preferences.json";
    // A few keys of short values; a file far larger than that is no store of this game.
    static constexpr std::size_t MaxFileBytes = std::size_t{1024} * 1024;

    // The store in the persistent data folder.
    PreferenceStore();
    explicit PreferenceStore(std::filesystem::path file, IFileOperations& operations = DefaultFileOperations());

    [[nodiscard]] bool HasKey(std::string_view key) const;
    // The stored integer, or `defaultValue` when the key is missing or holds a string.
    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    // The stored string, or `defaultValue` when the key is missing or holds an integer.
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    [[nodiscard]] const std::filesystem::path& File() const noexcept { return _file; }

    // The values of a store file's text: the integers and strings of its JSON object (values of other
    // types are dropped). Throws for text that is no JSON object, or nests too deep.
    [[nodiscard]] static nlohmann::ordered_json ParseValues(std::string_view text);

private:
    void Load();
    void Write() const;

    std::filesystem::path _file;
    IFileOperations& _operations;
    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
};

} // namespace Engine::Storage
