// zarezora-portal: the game's web leaderboard. See --help.
#include "portal/BearerToken.h"
#include "portal/LocalTls.h"
#include "portal/PortalLog.h"
#include "portal/PortalOptions.h"
#include "portal/PortalServer.h"
#include "portal/StoreFactory.h"

#include <fmt/format.h>

#include <csignal>
#include <iostream>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

// SIGUSR1 is the listener's own word that it has ended without being asked to.
constexpr int ListenerEnded = SIGUSR1;

} // namespace

int main(int argc, char** argv)
{
    using namespace Portal;
    const OptionsResult options = PortalOptions::Read(std::vector<std::string>(argv + 1, argv + argc),
        PortalOptions::ProcessEnvironment, std::cout, std::cerr);
    if (!options.Config) {
        return options.ExitCode;
    }
    PortalConfig config = *options.Config;

    // One thread takes the stop signals with sigwait; the mask is set before any other thread starts,
    // so that all of them inherit it and none is interrupted mid-request.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, ListenerEnded);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A client that hangs up mid-answer must not end the process.
    std::signal(SIGPIPE, SIG_IGN);

    try {
        if (config.LocalTls) {
            const LocalTls tls = LocalTls::Ensure(config.DataFolder);
            config.CertificateFile = tls.CertificateFile;
            config.KeyFile = tls.KeyFile;
            PortalLog::Info(fmt::format("local HTTPS: the game trusts {}", tls.AuthorityFile.string()));
        }
        const auto store = OpenStore(config.Database, config.Threads);
        PortalLog::Info(fmt::format("board: {}", store->Description()));

        PortalServer server(*store, BearerToken(config.Token.Reveal()),
            PortalServerSettings{config.CertificateFile, config.KeyFile, config.FontFolder, config.Threads});
        const int port = server.Bind(config.Host, config.Port);
        const std::string host = config.Host.find(':') != std::string::npos ? "[" + config.Host + "]" : config.Host;
        PortalLog::Info(fmt::format("listening on {}://{}:{}", server.Secure() ? "https" : "http", host, port));

        std::thread listener([&server] {
            server.Listen();
            ::kill(::getpid(), ListenerEnded);
        });
        int received = 0;
        sigwait(&signals, &received);
        if (received != ListenerEnded) {
            PortalLog::Info(fmt::format("stopping on {}", received == SIGTERM ? "SIGTERM" : "SIGINT"));
        }
        server.Stop();
        listener.join();
        if (received == ListenerEnded) {
            PortalLog::Error("the server stopped listening by itself");
            return 1;
        }
        PortalLog::Info("stopped");
        return 0;
    } catch (const std::exception& error) {
        PortalLog::Error(error.what());
        return 1;
    }
}
