/*
 * Finds asset files by extensionless path, reads text directly and hands other types to their
 * registered loaders. Paths pass SafeRelative first; FindFile then resolves a single asset and
 * FilesBelow a whole folder. Typed requests meet in LoadFile, which fills a cache keyed by type
 * and file, while text is read from disk again on each request. A type's loader must be registered
 * before the type is asked for, because LoaderFor throws otherwise.
 */
#include "engine/resources/ResourceStore.h"

#include "engine/core/TypeName.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace Engine {
namespace {

std::optional<std::string> ReadText(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream content;
    // An empty file inserts no characters, which sets the fail bit on content and not on stream,
    // so it still comes back as an empty string rather than as nothing.
    content << stream.rdbuf();
    if (stream.bad()) {
        return std::nullopt;
    }
    return std::move(content).str();
}

bool HasExtension(const std::filesystem::path& file, const std::vector<std::string>& extensions)
{
    const std::string extension = file.extension().string();
    // The comparison is exact and includes the dot: ".json" matches, ".JSON" does not.
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

// Works on the text of the paths alone: with root "assets/Resources", the file
// "assets/Resources/Configs/Environment.json" gives "Configs/Environment". Only the last extension
// goes, so "a.b.json" becomes "a.b".
std::string AssetPathOf(const std::filesystem::path& root, const std::filesystem::path& file)
{
    std::filesystem::path relative = file.lexically_relative(root);
    relative.replace_extension();
    return relative.generic_string();
}

std::string_view AssetsFolderFromEnvironment()
{
    // The view points into the environment's own storage, so it must be used before the variable
    // can change. Unset and set-but-empty both come out empty and count as not given.
    const char* value = std::getenv("ZAREZORA_ASSETS_DIR");
    return value != nullptr ? std::string_view(value) : std::string_view();
}

// The folder of the running program itself, not of a link to it or of the working folder, so an
// installed tree can be moved anywhere as a whole.
std::filesystem::path ProgramFolder()
{
    std::error_code error;
    // This link is provided by Linux. Where it can't be read, the empty result makes
    // AssetsFolderCandidates fall back to "assets" in the working folder.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

} // namespace

const std::vector<std::string>& ResourceStore::TextExtensions()
{
    static const std::vector<std::string> extensions{".json", ".txt"};
    return extensions;
}

std::vector<std::filesystem::path> ResourceStore::AssetsFolderCandidates(std::string_view fromEnvironment,
    const std::filesystem::path& programFolder)
{
    if (!fromEnvironment.empty()) {
        return {std::filesystem::path(fromEnvironment)};
    }
    if (programFolder.empty()) {
        return {"assets"};
    }
    return {(programFolder / ZAREZORA_INSTALLED_ASSETS_DIR).lexically_normal(), programFolder / "assets"};
}

std::filesystem::path ResourceStore::FindAssetsFolder(std::string_view fromEnvironment,
    const std::filesystem::path& programFolder)
{
    const std::vector<std::filesystem::path> candidates = AssetsFolderCandidates(fromEnvironment, programFolder);
    // Passing an error code makes is_directory answer false for a folder it can't examine instead
    // of throwing, so the search moves on to the next candidate.
    std::error_code error;
    for (const std::filesystem::path& candidate : candidates) {
        if (std::filesystem::is_directory(candidate / "Resources", error)) {
            return candidate;
        }
    }
    // Each branch of AssetsFolderCandidates returns at least one entry, which front() relies on.
    // Returning a folder that may not exist still gives later messages a path to name.
    return candidates.front();
}

std::filesystem::path ResourceStore::DefaultAssetsFolder()
{
    return FindAssetsFolder(AssetsFolderFromEnvironment(), ProgramFolder());
}

std::vector<std::filesystem::path> ResourceStore::DefaultAssetsFolderCandidates()
{
    return AssetsFolderCandidates(AssetsFolderFromEnvironment(), ProgramFolder());
}

ResourceStore::ResourceStore() : ResourceStore(DefaultAssetsFolder() / "Resources") {}

ResourceStore::ResourceStore(std::filesystem::path resourcesRoot) : _root(std::move(resourcesRoot)) {}

std::optional<std::filesystem::path> ResourceStore::SafeRelative(std::string_view path) const
{
    // The system's file calls stop at a null character, so the file opened would not be the one
    // whose name was checked here.
    if (path.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    // Normalising comes before the check for "..": "a/../b" becomes "b" and is accepted, while
    // "a/../../b" becomes "../b" and is refused.
    const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        return std::nullopt;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    return relative;
}

std::optional<std::filesystem::path> ResourceStore::FindFile(std::string_view path,
    const std::vector<std::string>& extensions) const
{
    const auto relative = SafeRelative(path);
    // These forms name the root folder itself, which is no asset; FilesBelow does accept them.
    if (!relative || relative->empty() || *relative == ".") {
        return std::nullopt;
    }
    std::error_code error;
    for (const std::string& extension : extensions) {
        std::filesystem::path candidate = _root / *relative;
        // The extension is appended, not swapped in: "level.1" looks for "level.1.json", where
        // replacing would lose the ".1".
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    // A path given with its extension is found as well.
    const std::filesystem::path exact = _root / *relative;
    // The extension must still be one of those asked for, so a text request for "icon.png" finds
    // nothing even when that file exists.
    if (HasExtension(exact, extensions) && std::filesystem::is_regular_file(exact, error)) {
        return exact;
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> ResourceStore::FilesBelow(std::string_view folder,
    const std::vector<std::string>& extensions) const
{
    std::vector<std::filesystem::path> files;
    const auto relative = SafeRelative(folder);
    if (!relative) {
        return files;
    }
    const std::filesystem::path start = relative->empty() ? _root : _root / *relative;
    std::error_code error;
    if (!std::filesystem::is_directory(start, error)) {
        return files;
    }
    for (auto it = std::filesystem::recursive_directory_iterator(start, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && HasExtension(it->path(), extensions)) {
            files.push_back(it->path());
        }
    }
    // Directory iteration has no defined order; sorting keeps the results the same from run to run
    // and machine to machine.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view path) const
{
    const auto file = FindFile(path, TextExtensions());
    if (!file) {
        return std::nullopt;
    }
    auto text = ReadText(*file);
    // A missing file returned quietly above; one that exists but can't be read is worth an error.
    if (!text) {
        Debug::LogError("text asset " + std::string(path) + " could not be read from " + file->string());
    }
    return text;
}

std::vector<TextAsset> ResourceStore::LoadAllText(std::string_view folder) const
{
    std::vector<TextAsset> assets;
    for (const auto& file : FilesBelow(folder, TextExtensions())) {
        // A file that fails is logged and left out, so one bad file does not cost the caller the
        // rest.
        if (auto text = ReadText(file)) {
            assets.push_back(TextAsset{AssetPathOf(_root, file), std::move(*text)});
        } else {
            Debug::LogError("text asset could not be read from " + file.string());
        }
    }
    return assets;
}

// The reference stays valid while loaders for other types are registered, since map entries don't
// move.
const ResourceStore::LoaderEntry& ResourceStore::LoaderFor(std::type_index type) const
{
    const auto found = _loaders.find(type);
    if (found == _loaders.end()) {
        throw std::logic_error("no resource loader is registered for " + Demangle(type.name()));
    }
    return found->second;
}

std::shared_ptr<void> ResourceStore::LoadFile(std::type_index type, const LoaderEntry& loader,
    const std::filesystem::path& file)
{
    std::error_code error;
    // Resolving links and dots lets different spellings of one file share a cache entry; if that
    // fails, the path as found serves as the key.
    std::filesystem::path key = std::filesystem::weakly_canonical(file, error);
    if (error) {
        key = file;
    }
    const auto cached = _cache.find({type, key});
    if (cached != _cache.end()) {
        return cached->second;
    }
    std::shared_ptr<void> asset;
    try {
        asset = loader.load(file);
    } catch (const std::exception& failure) {
        // A loader's exception becomes a logged null here, so LoadAllErased can carry on with the
        // next file.
        Debug::LogError("asset " + file.string() + " could not be loaded: " + failure.what());
        return nullptr;
    }
    // A null result is not cached, so the next request runs the loader again.
    if (asset) {
        _cache.emplace(std::make_pair(type, key), asset);
    }
    return asset;
}

std::shared_ptr<void> ResourceStore::LoadErased(std::type_index type, std::string_view path)
{
    // Looked up before the file, so an unregistered type throws even when the path names nothing.
    const LoaderEntry& loader = LoaderFor(type);
    const auto file = FindFile(path, loader.extensions);
    if (!file) {
        return nullptr;
    }
    return LoadFile(type, loader, *file);
}

std::vector<std::shared_ptr<void>> ResourceStore::LoadAllErased(std::type_index type, std::string_view folder)
{
    const LoaderEntry& loader = LoaderFor(type);
    std::vector<std::shared_ptr<void>> assets;
    for (const auto& file : FilesBelow(folder, loader.extensions)) {
        if (auto asset = LoadFile(type, loader, file)) {
            assets.push_back(std::move(asset));
        }
    }
    return assets;
}

std::size_t ResourceStore::UnloadUnusedAssets()
{
    // A count of one means the cache is the sole owner. An asset held by a cached asset that is
    // dropped later in this pass still counts two when visited, and goes on the next call.
    return std::erase_if(_cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

} // namespace Engine
