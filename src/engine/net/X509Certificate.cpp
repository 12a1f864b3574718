/*
 * Wraps an OpenSSL certificate so that it can be copied, turned into text and asked which hosts
 * and revocation lists it names. Ownership rests on the reference count inside X509: a non-empty
 * object holds one reference, Share adds one and Free gives it back. Text comes from letting
 * OpenSSL write into a memory BIO and copying the bytes out. An empty certificate is accepted by
 * the queries and gives an empty or false result.
 */
#include "engine/net/X509Certificate.h"

#include <arpa/inet.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace Engine {

namespace {

std::string NameText(const X509_NAME* name)
{
    if (name == nullptr) {
        return {};
    }
    BIO* bio = BIO_new(BIO_s_mem());
    if (bio == nullptr) {
        return {};
    }
    // Clearing ASN1_STRFLGS_ESC_MSB keeps bytes above 127 as they are: a UTF-8 "ü" stays the two
    // bytes C3 BC instead of becoming the escaped text \C3\BC.
    X509_NAME_print_ex(bio, name, 0, XN_FLAG_ONELINE & ~ASN1_STRFLGS_ESC_MSB);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // data points into the BIO's own buffer, so the copy must be made before BIO_free.
    std::string text(data, static_cast<std::size_t>(size > 0 ? size : 0));
    BIO_free(bio);
    return text;
}

bool IsIpAddress(const std::string& host)
{
    unsigned char buffer[16];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

} // namespace

void X509Certificate::Free::operator()(X509* certificate) const noexcept { X509_free(certificate); }

X509Certificate X509Certificate::Share(X509* certificate) noexcept
{
    // The constructor takes over a reference, so one is added first; otherwise the caller and the
    // new object would both release the same one.
    if (certificate != nullptr) {
        X509_up_ref(certificate);
    }
    return X509Certificate(certificate);
}

X509Certificate X509Certificate::FromPem(std::string_view pem)
{
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (bio == nullptr) {
        throw std::runtime_error("out of memory reading a certificate");
    }
    X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (certificate == nullptr) {
        throw std::invalid_argument("text holds no PEM certificate");
    }
    return X509Certificate(certificate);
}

X509Certificate::X509Certificate(const X509Certificate& other) noexcept : X509Certificate(Share(other.Native())) {}

X509Certificate& X509Certificate::operator=(const X509Certificate& other) noexcept
{
    // Share returns a temporary, so the assignment inside is the defaulted move, which also
    // releases the certificate held before.
    if (this != &other) {
        *this = Share(other.Native());
    }
    return *this;
}

std::string X509Certificate::Subject() const
{
    return Empty() ? std::string() : NameText(X509_get_subject_name(Native()));
}

std::string X509Certificate::Issuer() const
{
    return Empty() ? std::string() : NameText(X509_get_issuer_name(Native()));
}

std::string X509Certificate::ToPem() const
{
    if (Empty()) {
        return {};
    }
    BIO* bio = BIO_new(BIO_s_mem());
    if (bio == nullptr) {
        return {};
    }
    PEM_write_bio_X509(bio, Native());
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string text(data, static_cast<std::size_t>(size > 0 ? size : 0));
    BIO_free(bio);
    return text;
}

bool X509Certificate::MatchesHost(std::string_view host) const
{
    if (Empty() || host.empty()) {
        return false;
    }
    // inet_pton and X509_check_ip_asc need a terminated string, which a string_view does not
    // promise.
    const std::string name(host);
    if (IsIpAddress(name)) {
        return X509_check_ip_asc(Native(), name.c_str(), 0) == 1;
    }
    return X509_check_host(Native(), name.data(), name.size(), X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS, nullptr) == 1;
}

std::vector<std::string> X509Certificate::CrlDistributionPoints() const
{
    std::vector<std::string> addresses;
    if (Empty()) {
        return addresses;
    }
    // A decoded copy that this method owns and frees at the end; null when the certificate has no
    // such extension.
    auto* points = static_cast<CRL_DIST_POINTS*>(
        X509_get_ext_d2i(Native(), NID_crl_distribution_points, nullptr, nullptr));
    if (points == nullptr) {
        return addresses;
    }
    for (int i = 0; i < sk_DIST_POINT_num(points); ++i) {
        const DIST_POINT* point = sk_DIST_POINT_value(points, i);
        if (point->distpoint == nullptr || point->distpoint->type != 0) {
            continue; // only full names carry addresses; relative names need the issuer's name
        }
        const GENERAL_NAMES* names = point->distpoint->name.fullname;
        for (int j = 0; j < sk_GENERAL_NAME_num(names); ++j) {
            const GENERAL_NAME* name = sk_GENERAL_NAME_value(names, j);
            if (name->type != GEN_URI) {
                continue;
            }
            const ASN1_IA5STRING* uri = name->d.uniformResourceIdentifier;
            std::string address(reinterpret_cast<const char*>(ASN1_STRING_get0_data(uri)),
                static_cast<std::size_t>(ASN1_STRING_length(uri)));
            if (address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0) {
                addresses.push_back(std::move(address));
            }
        }
    }
    CRL_DIST_POINTS_free(points);
    return addresses;
}

} // namespace Engine
