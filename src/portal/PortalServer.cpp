/*
 * Serves the leaderboard over HTTP or HTTPS: scores come in as JSON posts, and the board goes out
 * as HTML pages and JSON. The constructor builds the server, loads the fonts, sets the limits and
 * registers the routes; after that comes Bind, then Listen, which blocks until another thread
 * calls Stop. Handlers run on the library's worker threads and share the store, the token and the
 * font bytes. The routes turn storage errors into a 503, while an error status without a body gets
 * its text from the error handler.
 */
#include "portal/PortalServer.h"

#include "portal/LeaderboardPost.h"
#include "portal/PortalLog.h"
#include "portal/PortalPages.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <fmt/format.h>

#include <sys/socket.h>

#include <charconv>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace Portal {

namespace {

constexpr const char* JsonType = "application/json";
constexpr const char* HtmlType = "text/html; charset=utf-8";

void Json(httplib::Response& response, int status, const nlohmann::ordered_json& body)
{
    response.status = status;
    response.set_content(body.dump(), JsonType);
}

void JsonError(httplib::Response& response, int status, std::string_view reason)
{
    Json(response, status, {{"status", "error"}, {"reason", reason}});
}

// no-cache lets a browser keep the page but makes it ask again before showing it, so a reload
// shows the current board.
void Html(httplib::Response& response, int status, const std::string& body)
{
    response.status = status;
    response.set_header("Cache-Control", "no-cache");
    response.set_content(body, HtmlType);
}

std::string OpenSslErrors()
{
    std::string errors;
    for (unsigned long code = ERR_get_error(); code != 0; code = ERR_get_error()) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        errors += errors.empty() ? text : std::string("; ") + text;
    }
    return errors.empty() ? "no reason given" : errors;
}

// Gives a plain server when neither file is named and a TLS server when both are. Naming just one
// is refused, so a half-filled setting cannot end in plain HTTP unnoticed.
std::unique_ptr<httplib::Server> MakeServer(const PortalServerSettings& settings)
{
    if (settings.CertificateFile.empty() != settings.KeyFile.empty()) {
        throw std::invalid_argument("HTTPS needs both a certificate and a key");
    }
    if (settings.CertificateFile.empty()) {
        return std::make_unique<httplib::Server>();
    }
    std::string problem;
    // The library runs this callback inside the SSLServer constructor, so the references to
    // problem and settings are still alive. The callback can return no more than success or
    // failure, hence the text left in problem for the is_valid check.
    auto server = std::make_unique<httplib::SSLServer>([&](SSL_CTX& context) {
        ERR_clear_error();
        SSL_CTX_set_min_proto_version(&context, TLS1_2_VERSION);
        if (SSL_CTX_use_certificate_chain_file(&context, settings.CertificateFile.c_str()) != 1) {
            problem = fmt::format("the certificate {} cannot be used: {}", settings.CertificateFile.string(),
                OpenSslErrors());
            return false;
        }
        if (SSL_CTX_use_PrivateKey_file(&context, settings.KeyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
            problem = fmt::format("the key {} cannot be used: {}", settings.KeyFile.string(), OpenSslErrors());
            return false;
        }
        if (SSL_CTX_check_private_key(&context) != 1) {
            problem = fmt::format("the key {} does not belong to the certificate {}", settings.KeyFile.string(),
                settings.CertificateFile.string());
            return false;
        }
        return true;
    });
    if (!server->is_valid()) {
        throw std::runtime_error(problem.empty() ? "TLS cannot be set up: " + OpenSslErrors() : problem);
    }
    return server;
}

// A file that cannot be opened and an empty one both give an empty string, which the constructor
// and the font routes take as a missing font.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return {};
    }
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

// A limit of 1 to max as plain decimal digits; anything else is refused rather than guessed at.
std::optional<int> ReadLimit(const std::string& text, int max)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end check is what refuses
    // "10x", which would otherwise pass as 10. With a max of 1000, "1000" and "007" pass (as 1000
    // and 7), while "", "+5", " 5", "0", "-3", "1001" and a number too large for int are refused.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > max) {
        return std::nullopt;
    }
    return value;
}

std::string_view StatusText(int status)
{
    switch (status) {
    case 400: return "the request cannot be read";
    case 404: return "there is nothing at this address";
    case 405: return "this address does not take that method";
    case 408: return "the request took too long";
    case 413: return "the request is too large";
    case 414: return "the address is too long";
    case 416: return "that range is not available";
    default: return status >= 500 ? "the portal failed to answer" : "the request was refused";
    }
}

nlohmann::ordered_json EntriesJson(const std::vector<BoardEntry>& entries)
{
    // Starting from an explicit array makes an empty board come out as [] and not as null.
    nlohmann::ordered_json players = nlohmann::ordered_json::array();
    for (const BoardEntry& entry : entries) {
        players.push_back({{"rank", entry.Rank}, {"username", entry.Username}, {"high_score", entry.HighScore}});
    }
    return players;
}

} // namespace

// _settings is declared before _http and so is filled first; MakeServer has to read the member,
// because the parameter has been moved from by then. Missing fonts bring a warning, whereas a bad
// certificate or key throws.
PortalServer::PortalServer(LeaderboardStore& store, BearerToken token, PortalServerSettings settings)
    : _store(store), _token(token), _settings(std::move(settings)), _http(MakeServer(_settings))
{
    _regularFont = ReadFile(_settings.FontFolder / "DejaVuSans.ttf");
    _boldFont = ReadFile(_settings.FontFolder / "DejaVuSans-Bold.ttf");
    if (_regularFont.empty() || _boldFont.empty()) {
        PortalLog::Warning(fmt::format("the DejaVu Sans fonts were not found in {}; pages fall back to the browser's "
                                       "fonts (install fonts-dejavu-core)",
            _settings.FontFolder.string()));
    }
    // A pool without workers would answer nothing, so a setting of 0 becomes 1. The library takes
    // ownership of the pool the factory returns.
    const std::size_t threads = std::max<std::size_t>(_settings.Threads, 1);
    _http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // The library's own socket options add SO_REUSEPORT, with which a second portal started on the
    // same port would share it silently instead of failing.
    _http->set_socket_options([](int socket) {
        const int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    // Answers are written in pieces; waiting for the client's acknowledgement before each further
    // piece would add tens of milliseconds to every answer on a kept-alive connection.
    _http->set_tcp_nodelay(true);
    // A longer body is refused with 413, which the error handler words. The limits after it bound
    // how long one client can hold a worker thread: 100 requests on a connection, and 10 seconds
    // of waiting on a read or a write.
    _http->set_payload_max_length(MaxBodyBytes);
    _http->set_keep_alive_max_count(100);
    _http->set_read_timeout(10);
    _http->set_write_timeout(10);
    // The policy lets pages load styles and fonts from this origin and images from data: URLs.
    // Scripts, inline styles and form submissions are blocked, so a page that gains one needs a
    // change here as well.
    _http->set_default_headers({
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"Content-Security-Policy",
            "default-src 'none'; style-src 'self'; font-src 'self'; img-src data:; base-uri 'none'; "
            "form-action 'none'; frame-ancestors 'none'"},
    });
    Route();
}

// The handlers hold this and references to the fonts, so serving has to end before the members are
// destroyed.
PortalServer::~PortalServer() { Stop(); }

int PortalServer::Bind(const std::string& host, int port)
{
    // bind_to_any_port gives the chosen port or a negative number, bind_to_port a bool; both are
    // brought to one number, where 0 or less means failure.
    const int bound = port == 0 ? _http->bind_to_any_port(host) : (_http->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error(fmt::format("cannot listen on {}:{}: {}", host, port, std::strerror(errno)));
    }
    return bound;
}

void PortalServer::Listen()
{
    // Listen sets this flag and then reads _stopRequested, while Stop sets _stopRequested and then
    // reads this flag. In that order at least one side sees the other: either Listen skips serving
    // or Stop keeps trying until Listen ends. Swapping the steps on either side could let both
    // miss.
    _listenCalled = true;
    if (!_stopRequested) {
        _http->listen_after_bind();
    }
    _listenDone = true;
}

void PortalServer::Stop()
{
    _stopRequested = true;
    // A single stop could arrive before listen_after_bind is running and be lost, so it is
    // repeated every 5 ms until serving has ended. If Listen was not called yet, the loop ends at
    // once and a later Listen returns without serving.
    while (_listenCalled && !_listenDone) {
        _http->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void PortalServer::Route()
{
    _http->Post("/api/ternvale", [this](const httplib::Request& request, httplib::Response& response) {
        if (!_token.Accepts(request.get_header_value("Authorization"))) {
            response.set_header("WWW-Authenticate", R"(Bearer realm="zarezora-portal")");
            JsonError(response, 401, "a valid bearer token is needed");
            return;
        }
        LeaderboardPost post;
        try {
            post = LeaderboardPost::Parse(request.body);
        } catch (const InvalidPost& invalid) {
            JsonError(response, 400, invalid.what());
            return;
        }
        try {
            // The answer carries the best score on record, which can be higher than the posted
            // one: with PostgresStore, a post of 300 from a player who already has 500 is answered
            // with 500.
            const std::int32_t best = _store.Save(post);
            Json(response, 200, {{"status", "ok"}, {"high_score", best}});
        } catch (const StorageError& error) {
            PortalLog::Error(fmt::format("a record was not kept: {}", error.what()));
            response.set_header("Retry-After", "5");
            JsonError(response, 503, "the board cannot be written just now; try again later");
        }
    });
    _http->Get("/api/ternvale", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Allow", "POST");
        JsonError(response, 405, "records are sent with POST");
    });

    _http->Get("/api/ternvale/top", [this](const httplib::Request& request, httplib::Response& response) {
        int limit = TopLimit;
        if (request.has_param("limit")) {
            const auto read = ReadLimit(request.get_param_value("limit"), JsonLimitMax);
            if (!read) {
                JsonError(response, 400, fmt::format("limit must be a whole number from 1 to {}", JsonLimitMax));
                return;
            }
            limit = *read;
        }
        try {
            Json(response, 200, {{"players", EntriesJson(_store.Top(limit))}});
        } catch (const StorageError& error) {
            PortalLog::Error(fmt::format("the board was not read: {}", error.what()));
            JsonError(response, 503, "the board cannot be read just now; try again later");
        }
    });

    _http->Get("/ternvale/top", [this](const httplib::Request&, httplib::Response& response) {
        try {
            // The list and the count are two separate reads, so a new player's post between them
            // can show in the count alone.
            const auto entries = _store.Top(TopLimit);
            Html(response, 200, PortalPages::Top(entries, _store.PlayerCount()));
        } catch (const StorageError& error) {
            PortalLog::Error(fmt::format("the board was not read: {}", error.what()));
            Html(response, 503, PortalPages::Unavailable());
        }
    });

    _http->Get(R"(/ternvale/user/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string deviceId = request.matches[1];
        try {
            // A malformed id is answered like an unknown one, without asking the store.
            const auto standing = LeaderboardPost::IsValidDeviceId(deviceId)
                ? _store.Standing(deviceId, PortalPages::Neighbours)
                : std::nullopt;
            if (!standing) {
                Html(response, 404, PortalPages::UnknownPlayer());
                return;
            }
            Html(response, 200, PortalPages::User(*standing, _store.PlayerCount()));
        } catch (const StorageError& error) {
            PortalLog::Error(fmt::format("the board was not read: {}", error.what()));
            Html(response, 503, PortalPages::Unavailable());
        }
    });

    _http->Get("/en/eula",
        [](const httplib::Request&, httplib::Response& response) { Html(response, 200, PortalPages::Eula()); });
    _http->Get("/en/privacy",
        [](const httplib::Request&, httplib::Response& response) { Html(response, 200, PortalPages::Privacy()); });
    for (const char* path : {"/", "/ternvale", "/ternvale/"}) {
        _http->Get(path,
            [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/ternvale/top"); });
    }

    _http->Get(std::string(PortalPages::StyleSheetPath), [](const httplib::Request&, httplib::Response& response) {
        // After a change, browsers may go on using the old style sheet for up to an hour. The
        // fonts get a week (604800 = 7 * 86400 seconds).
        response.set_header("Cache-Control", "public, max-age=3600");
        response.set_content(std::string(PortalPages::StyleSheet()), "text/css; charset=utf-8");
    });
    // The handler refers to the member string instead of holding a copy, so the fonts must stay
    // unchanged while the server runs.
    const auto serveFont = [](const std::string& font) {
        return [&font](const httplib::Request&, httplib::Response& response) {
            if (font.empty()) {
                // No body is set here, so the error handler adds the not-found page.
                response.status = 404;
                return;
            }
            response.set_header("Cache-Control", "public, max-age=604800");
            response.set_content(font, "font/ttf");
        };
    };
    _http->Get(std::string(PortalPages::RegularFontPath), serveFont(_regularFont));
    _http->Get(std::string(PortalPages::BoldFontPath), serveFont(_boldFont));

    _http->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request& request, httplib::Response& response) {
            // Routes that wrote their own error text, such as the 401 and the 503, keep it.
            if (!response.body.empty()) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            if (request.path.starts_with("/api/")) {
                switch (response.status) {
                case 404: JsonError(response, 404, "there is nothing at this address"); break;
                case 413:
                    JsonError(response, 413, fmt::format("the body is larger than {} bytes", MaxBodyBytes));
                    break;
                default: JsonError(response, response.status, StatusText(response.status)); break;
                }
            } else if (response.status == 404) {
                Html(response, 404, PortalPages::NotFound());
            } else {
                response.set_content(std::string(StatusText(response.status)) + "\n", "text/plain; charset=utf-8");
            }
            return httplib::Server::HandlerResponse::Handled;
        }));
    _http->set_exception_handler(
        [](const httplib::Request& request, httplib::Response& response, std::exception_ptr thrown) {
            // Rethrowing is the way to reach the message inside an exception_ptr. The details go
            // to the log, and the client gets a general text, as JSON even for a page address.
            try {
                std::rethrow_exception(std::move(thrown));
            } catch (const std::exception& error) {
                PortalLog::Error(fmt::format("{} {} failed: {}", request.method, request.path, error.what()));
            } catch (...) {
                PortalLog::Error(fmt::format("{} {} failed", request.method, request.path));
            }
            JsonError(response, 500, "the portal failed to answer");
        });
}

} // namespace Portal
