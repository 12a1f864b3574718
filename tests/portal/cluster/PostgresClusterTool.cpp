// Starts and stops the one PostgreSQL cluster that all cases of the portal's test program share when
// CTest runs them:
//   portal_test_cluster start FOLDER   writes FOLDER/url, or FOLDER/unavailable with the reason
//   portal_test_cluster stop FOLDER
#include "portal/PostgresCluster.h"

#include <unistd.h>

#include <fstream>
#include <iostream>

namespace {

// Truncates, so text from an earlier run never remains behind the new text.
void Write(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream stream(file, std::ios::trunc);
    stream << text;
}

void StopPrevious(const std::filesystem::path& folder)
{
    std::error_code error;
    // ReadText gives an empty string when the file does not exist, which here means that no
    // earlier cluster was recorded.
    const std::filesystem::path previous = PortalTest::ReadText(folder / "cluster");
    if (!previous.empty()) {
        PortalTest::PostgresCluster::StopLeftOver(previous);
    }
    for (const char* name : {"cluster", "url", "unavailable"}) {
        std::filesystem::remove(folder / name, error);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::string(argv[1]) != "start" && std::string(argv[1]) != "stop")) {
        std::cerr << "usage: portal_test_cluster start|stop FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    std::filesystem::create_directories(folder);
    // Both commands begin with this: for stop it is the whole job, and for start it clears what an
    // interrupted run left behind.
    StopPrevious(folder);
    if (std::string(argv[1]) == "stop") {
        return 0;
    }
    // Exits with 0, since a missing package should lead to skipped cases and not to a failed
    // setup.
    if (!PortalTest::PostgresCluster::FindBinaries()) {
        Write(folder / "unavailable", "PostgreSQL is not installed (Debian package postgresql)");
        std::cout << "PostgreSQL is not installed; the PostgreSQL cases will be skipped\n";
        return 0;
    }
    const std::filesystem::path clusterFolder = std::filesystem::temp_directory_path()
        / ("zarezora-portal-cluster-" + std::to_string(::getpid()));
    try {
        PortalTest::PostgresCluster cluster(clusterFolder, false);
        // Without this the destructor would stop the cluster and delete its folder at the end of
        // the try block, before any test could connect.
        cluster.Detach();
        // StopPrevious reads this path in a later run to find the cluster again.
        Write(folder / "cluster", clusterFolder.string());
        Write(folder / "url", cluster.Url());
        std::cout << "PostgreSQL cluster on port " << cluster.Port() << "\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
