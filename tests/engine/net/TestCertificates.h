/*
 * Makes P-256 keys, X.509 certificates and CRLs in memory with OpenSSL. Sign does the work for
 * both kinds of certificate: MakeAuthority calls it without an issuer, so the certificate is its
 * own issuer, and MakeLeaf passes in the certificate and key of an authority. A test therefore
 * makes the authority first, then leaves and revocation lists from it. A list names the
 * certificates it revokes by serial number, so the serials in the requests have to match those
 * given to MakeCrl.
 */
#pragma once

// Certificates made at test time: a self-signed authority, server certificates it signs, and its
// revocation lists.

#include "engine/net/X509Certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::Testing {

struct KeyFree {
    void operator()(EVP_PKEY* key) const noexcept { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

inline Key MakeKey()
{
    Key key(EVP_EC_gen("P-256"));
    if (!key) {
        throw std::runtime_error("cannot make a test key");
    }
    return key;
}

// The context tells OpenSSL which certificates to read when it works out values such as "hash" and
// "keyid". For a self-signed certificate the issuer and the certificate are the same object.
inline void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (extension == nullptr) {
        throw std::runtime_error("cannot make the test extension " + value);
    }
    // The certificate stores a copy, so the extension made here still has to be freed.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// The unique_ptr inside makes this move-only: functions take it by reference, and building one
// from an existing key means moving that key in.
struct Authority {
    Key PrivateKey;
    X509Certificate Certificate;
};

struct CertificateRequest {
    std::string CommonName = "localhost";
    // subjectAltName entries such as "IP:127.0.0.1" or "DNS:localhost"; empty for none.
    std::string AltNames = "IP:127.0.0.1";
    // CRL distribution point address; empty for none.
    std::string CrlUrl;
    // One above the authority's own serial of 1. MakeCrl revokes this certificate when its list
    // contains this number.
    long Serial = 2;
    // An offset from now. ValidFor counts from this point and not from now, so the defaults end 23
    // hours ahead.
    std::chrono::seconds ValidFrom = std::chrono::hours(-1);
    std::chrono::seconds ValidFor = std::chrono::hours(24);
};

inline X509Certificate Sign(const CertificateRequest& request, EVP_PKEY* subjectKey, X509* issuer, EVP_PKEY* issuerKey,
    bool isAuthority)
{
    X509* certificate = X509_new();
    // The field counts from zero: 2 means version 3, the version that has extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), request.Serial);
    X509_gmtime_adj(X509_getm_notBefore(certificate), static_cast<long>(request.ValidFrom.count()));
    X509_gmtime_adj(X509_getm_notAfter(certificate), static_cast<long>((request.ValidFrom + request.ValidFor).count()));
    // The key has to be set before the extensions, because the "hash" key identifier is computed
    // from it.
    X509_set_pubkey(certificate, subjectKey);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
        reinterpret_cast<const unsigned char*>(request.CommonName.c_str()), -1, -1, 0);
    // Without an issuer the certificate's own subject is used, so the common name must already
    // have been added.
    X509_set_issuer_name(certificate, issuer != nullptr ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer != nullptr ? issuer : certificate;
    if (isAuthority) {
        AddExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(certificate, signer, NID_subject_key_identifier, "hash");
    } else {
        AddExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(certificate, signer, NID_key_usage, "critical,digitalSignature");
        AddExtension(certificate, signer, NID_ext_key_usage, "serverAuth");
        // Copied from the issuer's subject key identifier, which is why authorities get one above.
        AddExtension(certificate, signer, NID_authority_key_identifier, "keyid");
        if (!request.AltNames.empty()) {
            AddExtension(certificate, signer, NID_subject_alt_name, request.AltNames);
        }
    }
    if (!request.CrlUrl.empty()) {
        AddExtension(certificate, signer, NID_crl_distribution_points, "URI:" + request.CrlUrl);
    }
    // The signature covers everything set so far, so it comes last; zero means failure.
    if (X509_sign(certificate, issuerKey, EVP_sha256()) == 0) {
        X509_free(certificate);
        throw std::runtime_error("cannot sign the test certificate");
    }
    return X509Certificate(certificate);
}

inline Authority MakeAuthority(const std::string& commonName = "Zarezora Test Authority")
{
    // The certificate starts empty because Sign needs the key, which here is both the subject's
    // and the issuer's.
    Authority authority{MakeKey(), {}};
    CertificateRequest request;
    request.CommonName = commonName;
    request.AltNames.clear();
    request.Serial = 1;
    authority.Certificate = Sign(request, authority.PrivateKey.get(), nullptr, authority.PrivateKey.get(), true);
    return authority;
}

struct Leaf {
    Key PrivateKey;
    X509Certificate Certificate;
};

inline Leaf MakeLeaf(const Authority& authority, const CertificateRequest& request)
{
    Leaf leaf{MakeKey(), {}};
    leaf.Certificate = Sign(request, leaf.PrivateKey.get(), authority.Certificate.Native(), authority.PrivateKey.get(),
        false);
    return leaf;
}

// A DER revocation list of the authority revoking the given serial numbers.
inline std::string MakeCrl(const Authority& authority, const std::vector<long>& revoked,
    std::chrono::seconds nextUpdate = std::chrono::hours(24))
{
    X509_CRL* crl = X509_CRL_new();
    // Zero-based again: 1 means a version 2 list.
    X509_CRL_set_version(crl, 1);
    X509_CRL_set_issuer_name(crl, X509_get_subject_name(authority.Certificate.Native()));
    ASN1_TIME* now = ASN1_TIME_adj(nullptr, std::time(nullptr), 0, -3600);
    // A negative nextUpdate makes a list that has already run out: -1min gives a time 60 seconds
    // ago, still later than the lastUpdate of an hour ago.
    ASN1_TIME* next = ASN1_TIME_adj(nullptr, std::time(nullptr), 0, static_cast<long>(nextUpdate.count()));
    X509_CRL_set1_lastUpdate(crl, now);
    X509_CRL_set1_nextUpdate(crl, next);
    for (const long serial : revoked) {
        X509_REVOKED* entry = X509_REVOKED_new();
        ASN1_INTEGER* number = ASN1_INTEGER_new();
        ASN1_INTEGER_set(number, serial);
        X509_REVOKED_set_serialNumber(entry, number);
        X509_REVOKED_set_revocationDate(entry, now);
        // The list takes ownership of the entry, so only the serial number, which was copied into
        // it, is freed here.
        X509_CRL_add0_revoked(crl, entry);
        ASN1_INTEGER_free(number);
    }
    // The order of the entries is part of the signed bytes, so sorting has to come before signing.
    X509_CRL_sort(crl);
    X509_CRL_sign(crl, authority.PrivateKey.get(), EVP_sha256());
    // A null pointer makes i2d_X509_CRL allocate the buffer itself, to be released with
    // OPENSSL_free.
    unsigned char* der = nullptr;
    const int size = i2d_X509_CRL(crl, &der);
    std::string bytes(reinterpret_cast<const char*>(der), static_cast<std::size_t>(size > 0 ? size : 0));
    OPENSSL_free(der);
    ASN1_TIME_free(now);
    ASN1_TIME_free(next);
    X509_CRL_free(crl);
    return bytes;
}

inline std::string KeyPem(EVP_PKEY* key)
{
    BIO* bio = BIO_new(BIO_s_mem());
    // No cipher and no passphrase: the PEM text holds the key unencrypted.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The data still belongs to the BIO, so it is copied before the BIO is freed.
    std::string text(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return text;
}

} // namespace Engine::Testing
