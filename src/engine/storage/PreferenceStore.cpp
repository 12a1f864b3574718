/*
 * Keeps the preferences in memory as one JSON object and mirrors each change to the file.
 * Construction loads the file through ParseValues; from then on getters read memory only, and
 * setters change memory first and then rewrite the whole file. IsStoredInt is the shared rule for
 * which numbers count as integers, applied both when loading and when reading. There is no locking
 * here, so calls from several threads need their own.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Debug.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Files.h"
#include "engine/storage/OutsideText.h"
#include "engine/storage/Storage.h"

#include <limits>
#include <utility>

namespace Engine::Storage {
namespace {

bool IsStoredInt(const nlohmann::ordered_json& value)
{
    // Unsigned values must be tested first, because is_number_integer is true for them as well.
    // Read as signed, 18446744073709551615 would become -1 and pass; here it is compared unsigned
    // with 2147483647 and refused.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    // Negative numbers from a file and everything SetInt stored arrive here, since SetInt stores a
    // signed value.
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

} // namespace

PreferenceStore::PreferenceStore() : PreferenceStore(PersistentDataPath() / FileName) {}

PreferenceStore::PreferenceStore(std::filesystem::path file, IFileOperations& operations)
    : _file(std::move(file)), _operations(operations)
{
    Load();
}

nlohmann::ordered_json PreferenceStore::ParseValues(std::string_view text)
{
    // Has to come before the parse, which would otherwise build the deep value first.
    RequireJsonNesting(text);
    auto parsed = nlohmann::ordered_json::parse(text);
    if (!parsed.is_object()) {
        throw std::runtime_error("not a JSON object");
    }
    // Keep only what a getter can hand out, so a hand-edited file cannot smuggle in other types.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        // Fractions, booleans, nulls, arrays, objects and integers outside 32 bits are skipped
        // without an error, and the next write leaves them out of the file.
        if (it.value().is_string() || IsStoredInt(it.value())) {
            values[it.key()] = it.value();
        }
    }
    return values;
}

void PreferenceStore::Load()
{
    // Done even when the store file is missing, as a first write that was killed leaves only a
    // temporary file.
    RemoveStaleTemporaryFiles(_file, _operations);
    // A missing file is a normal first start and gives no warning. A folder or dangling link at
    // the path goes on to the read, fails there and is moved aside.
    if (!AnythingAt(_file)) {
        return;
    }
    try {
        _values = ParseValues(ReadAllText(_file, MaxFileBytes, _operations));
    } catch (const std::exception& error) {
        _values = nlohmann::ordered_json::object();
        // A parser message can quote text from the file, so its length is limited before it
        // reaches the log.
        const std::string reason = Abbreviate(error.what(), 200);
        // The move can fail too; catching that here lets the constructor finish with an empty
        // store.
        try {
            const auto aside = MoveAside(_file, "unreadable", _operations);
            Debug::LogWarning("preferences in " + _file.string() + " could not be read (" + reason + "); moved to "
                + aside.string() + ", starting with no preferences");
        } catch (const std::exception& moveError) {
            Debug::LogWarning("preferences in " + _file.string() + " could not be read (" + reason
                + ") nor moved aside (" + moveError.what() + "); starting with no preferences");
        }
    }
}

void PreferenceStore::Write() const
{
    // A bare file name has no parent path to create. Otherwise the folder is made before each
    // write, since the atomic write needs it to exist.
    if (_file.has_parent_path()) {
        CreateFolder(_file.parent_path());
    }
    WriteTextAtomically(_file, _values.dump(), _operations);
}

bool PreferenceStore::HasKey(std::string_view key) const { return _values.contains(key); }

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    const auto found = _values.find(key);
    if (found == _values.end() || !IsStoredInt(*found)) {
        return defaultValue;
    }
    // IsStoredInt has just confirmed the range, so the narrowing loses nothing.
    return static_cast<std::int32_t>(found->get<std::int64_t>());
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const auto found = _values.find(key);
    if (found == _values.end() || !found->is_string()) {
        return std::string(defaultValue);
    }
    return found->get<std::string>();
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value)
{
    _values[std::string(key)] = value;
    Write();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value)
{
    _values[std::string(key)] = std::string(value);
    Write();
}

void PreferenceStore::DeleteKey(std::string_view key)
{
    // Deleting a key that is not there leaves the file untouched.
    if (_values.erase(std::string(key)) > 0) {
        Write();
    }
}

} // namespace Engine::Storage
