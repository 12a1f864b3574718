/*
 * Checks LocalTls::Ensure through real TLS connections and the files it leaves on disk. The tests
 * call Ensure on a temporary folder, then compare file contents between calls or hand the result
 * to ClientTrusts, which runs a short-lived HTTPS server and client inside the test process. In
 * the second test the order matters, because later steps build on the files that earlier ones
 * left.
 */
#include "portal/LocalTls.h"

#include "portal/PostgresCluster.h"

#include <httplib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace {

using Portal::LocalTls;
using PortalTest::ReadText;
using PortalTest::TemporaryFolder;

// Answers one HTTPS request with the certificate and key, to a client that trusts only the
// authority file; true when the client accepted the connection.
bool ClientTrusts(const LocalTls& tls, const std::string& host)
{
    httplib::SSLServer server(tls.CertificateFile.c_str(), tls.KeyFile.c_str());
    if (!server.is_valid()) {
        return false;
    }
    server.Get("/",
        [](const httplib::Request&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
    // Binding here, before the thread starts, makes the port known to the client.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&server] { server.listen_after_bind(); });
    // stop() has no effect on a server that is not running yet, so without this wait a request
    // that failed at once could leave join() hanging.
    while (!server.is_running()) {
        std::this_thread::yield();
    }
    httplib::SSLClient client(host, port);
    client.set_ca_cert_path(tls.AuthorityFile.c_str());
    client.enable_server_certificate_verification(true);
    const auto answer = client.Get("/");
    server.stop();
    thread.join();
    return answer && answer->body == "ok";
}

TEST(LocalTls, MakesAnAuthorityThatTheClientTrustsForLocalhost)
{
    TemporaryFolder folder("tls");
    const LocalTls tls = LocalTls::Ensure(folder.Path() / "portal");
    for (const auto& file : {tls.AuthorityFile, tls.CertificateFile, tls.KeyFile}) {
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
    for (const char* host : {"localhost", "127.0.0.1"}) {
        EXPECT_TRUE(ClientTrusts(tls, host)) << host;
    }
    for (const auto& key : {tls.KeyFile, folder.Path() / "portal" / "ca-key.pem"}) {
        struct stat status {};
        ASSERT_EQ(::stat(key.c_str(), &status), 0);
        // The mask drops the file type bits; 0600 is reading and writing for the owner alone.
        EXPECT_EQ(status.st_mode & 0777, 0600U) << key;
    }
}

TEST(LocalTls, KeepsGoodFilesAndRemakesWhatIsMissingOrBroken)
{
    TemporaryFolder folder("tls");
    const LocalTls first = LocalTls::Ensure(folder.Path());
    const std::string authority = ReadText(first.AuthorityFile);
    const std::string certificate = ReadText(first.CertificateFile);

    const LocalTls again = LocalTls::Ensure(folder.Path());
    EXPECT_EQ(ReadText(again.AuthorityFile), authority) << "a second start keeps the authority the game trusts";
    EXPECT_EQ(ReadText(again.CertificateFile), certificate);

    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Ensure looks.
    std::ofstream(first.CertificateFile, std::ios::trunc) << "not a certificate";
    const LocalTls mended = LocalTls::Ensure(folder.Path());
    EXPECT_EQ(ReadText(mended.AuthorityFile), authority)
        << "a broken server certificate is remade by the same authority";
    EXPECT_NE(ReadText(mended.CertificateFile), certificate);
    EXPECT_TRUE(ClientTrusts(mended, "localhost"));

    // Without its key the old authority can sign nothing more, so authority and certificate must
    // both change.
    std::filesystem::remove(folder.Path() / "ca-key.pem");
    const LocalTls renewed = LocalTls::Ensure(folder.Path());
    EXPECT_NE(ReadText(renewed.AuthorityFile), authority);
    EXPECT_TRUE(ClientTrusts(renewed, "localhost")) << "a new authority comes with a certificate it signed";
}

} // namespace
