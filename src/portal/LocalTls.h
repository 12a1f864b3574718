#pragma once

#include <filesystem>

namespace Portal {

// A private certificate authority and a certificate for localhost that it signs, for a portal that
// runs on the player's own machine: the game trusts the authority's file and nothing else changes.
struct LocalTls {
    std::filesystem::path AuthorityFile;
    std::filesystem::path CertificateFile;
    std::filesystem::path KeyFile;

    // The files in the folder, made when missing: the authority once, the localhost certificate
    // again when it is missing, was not signed by this authority or runs out within a month. Keys
    // are readable by their owner only. Throws std::runtime_error when the files cannot be made.
    [[nodiscard]] static LocalTls Ensure(const std::filesystem::path& folder);
};

} // namespace Portal
