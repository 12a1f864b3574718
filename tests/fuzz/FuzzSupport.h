#pragma once

#include "engine/core/Debug.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

// Shared by the fuzz targets: each is one LLVMFuzzerTestOneInput, built either as a libFuzzer program
// (scripts/fuzz) or with ReplayMain.cpp as a program that replays its corpus under CTest.
namespace FuzzSupport {

// The engine log writes every line to standard error; a fuzzer runs millions of inputs.
inline bool Quiet()
{
    Engine::Debug::DefaultLogger().SetConsoleOutput(false);
    return true;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

inline std::filesystem::path SourceFolder() { return ZAREZORA_SOURCE_DIR; }

// A property every input must keep was broken: abort, so that the fuzzer keeps the input as a crash.
[[noreturn]] inline void Broken(std::string_view what)
{
    Engine::Debug::DefaultLogger().SetConsoleOutput(true);
    Engine::Debug::LogError(std::string("fuzz property broken: ") + std::string(what));
    std::abort();
}

} // namespace FuzzSupport
