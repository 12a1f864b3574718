/*
 * Keeps four PEM files in one folder: a self-signed authority with its key, and a localhost
 * certificate, signed by that authority, with its own key. Ensure reads each pair, checks it, and
 * makes and writes it again only when the check fails. The authority has to be settled first,
 * because the localhost certificate is checked against it and signed with its key. A new authority
 * therefore makes the old localhost certificate fail its check and be replaced in the same call.
 */
#include "portal/LocalTls.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fmt/format.h>

#include <sys/stat.h>

#include <openssl/bn.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace Portal {

namespace {

// In seconds, 86400. The values below are in days and are multiplied by this, so 397 days come to
// 34,300,800 seconds.
constexpr long Day = 24L * 60 * 60;
constexpr long AuthorityDays = 3650;
constexpr long CertificateDays = 397;
// A certificate with 30 days or less to run is no longer good enough, so one made for 397 days is
// replaced by the first call after day 367.
constexpr long RenewDaysBefore = 30;

// One deleter with an overload per OpenSSL type, shared by Key, Certificate and the BIO pointers.
// unique_ptr does not call it for null.
struct Free {
    void operator()(EVP_PKEY* key) const noexcept { EVP_PKEY_free(key); }
    void operator()(X509* certificate) const noexcept { X509_free(certificate); }
    void operator()(BIO* bio) const noexcept { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Certificate = std::unique_ptr<X509, Free>;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

Key MakeKey()
{
    Key key(EVP_EC_gen("P-256"));
    if (!key) {
        Fail("cannot make a key for the local certificates");
    }
    return key;
}

// Builds the extension from OpenSSL's text form of its value. The context carries both
// certificates because "hash" is computed from the subject's public key and "keyid" is taken from
// the issuer, so the public key must be set before this is called.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) {
        Fail(fmt::format("cannot add the certificate extension {}", value));
    }
    // X509_add_ext stores a copy, at the end of the list for -1, so the extension made here still
    // has to be freed.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A null issuer makes a self-signed authority, and issuerKey must then be the subject's own key.
// Otherwise issuerKey must be the key that belongs to issuer.
Certificate Sign(const char* commonName, EVP_PKEY* subjectKey, X509* issuer, EVP_PKEY* issuerKey, long days)
{
    Certificate certificate(X509_new());
    X509* made = certificate.get();
    // The field counts from zero: 2 means X.509 version 3, the version that has extensions.
    X509_set_version(made, 2);
    // Random serials keep a re-made certificate from clashing with one a browser has seen.
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // With the top bit clear the number needs no leading zero byte to stay positive in DER, so it
    // fits in 16 bytes.
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(made));
    BN_free(number);
    // Valid from a day ago, so that a clock running somewhat behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(made), -Day);
    X509_gmtime_adj(X509_getm_notAfter(made), days * Day);
    X509_set_pubkey(made, subjectKey);
    X509_NAME* name = X509_get_subject_name(made);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Zarezora local portal"),
        -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer != nullptr ? issuer : made;
    X509_set_issuer_name(made, X509_get_subject_name(signer));
    AddExtension(made, signer, NID_subject_key_identifier, "hash");
    if (issuer == nullptr) {
        // pathlen:0 lets this authority sign end certificates but no further authorities.
        AddExtension(made, signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
        AddExtension(made, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(made, signer, NID_authority_key_identifier, "keyid");
        AddExtension(made, signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(made, signer, NID_key_usage, "critical,digitalSignature");
        AddExtension(made, signer, NID_ext_key_usage, "serverAuth");
        // Clients match the host they connect to against this list, so the two loopback addresses
        // need entries beside the name.
        AddExtension(made, signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
    }
    // Signing comes last because the signature covers everything set above; a later change would
    // make it invalid.
    if (X509_sign(made, issuerKey, EVP_sha256()) == 0) {
        Fail("cannot sign a local certificate");
    }
    return certificate;
}

// Written beside the target and renamed over it, so that a crash leaves the old file or the new one.
void WriteFile(const std::filesystem::path& file, const std::function<bool(BIO*)>& write, bool secret)
{
    const std::filesystem::path temporary = file.string() + ".new";
    // The mask acts when the file is created: fopen asks for 0666, which becomes 0600 for a secret
    // and 0644 otherwise. It belongs to the whole process, so it is put back straight after the
    // open.
    const mode_t previous = ::umask(secret ? 077 : 022);
    FILE* stream = std::fopen(temporary.c_str(), "w");
    ::umask(previous);
    if (stream == nullptr) {
        Fail(fmt::format("cannot write {}: {}", temporary.string(), std::strerror(errno)));
    }
    // BIO_NOCLOSE leaves the stream open when the BIO goes, since it still has to be flushed,
    // synced and closed below.
    std::unique_ptr<BIO, Free> bio(BIO_new_fp(stream, BIO_NOCLOSE));
    const bool written = bio && write(bio.get()) && BIO_flush(bio.get()) == 1;
    bio.reset();
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    const bool synced = std::fflush(stream) == 0 && ::fsync(fileno(stream)) == 0;
    std::fclose(stream);
    if (!written || !synced) {
        std::filesystem::remove(temporary);
        Fail(fmt::format("cannot write {}", file.string()));
    }
    std::filesystem::rename(temporary, file);
}

void WriteKey(const std::filesystem::path& file, EVP_PKEY* key)
{
    WriteFile(
        file,
        [key](BIO* bio) { return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr) == 1; },
        true);
}

void WriteCertificate(const std::filesystem::path& file, X509* certificate)
{
    WriteFile(
        file, [certificate](BIO* bio) { return PEM_write_bio_X509(bio, certificate) == 1; }, false);
}

// A file that is missing or cannot be parsed gives a null key, which Ensure takes as a reason to
// make a new one.
Key ReadKey(const std::filesystem::path& file)
{
    std::unique_ptr<BIO, Free> bio(BIO_new_file(file.c_str(), "r"));
    return Key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

Certificate ReadCertificate(const std::filesystem::path& file)
{
    std::unique_ptr<BIO, Free> bio(BIO_new_file(file.c_str(), "r"));
    return Certificate(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

// Checks the signature, the match with the private key, the issuer and the time left. The null
// tests stand first because the calls after them use the pointers.
bool StillGood(X509* certificate, X509* authority, EVP_PKEY* authorityKey, EVP_PKEY* certificateKey)
{
    if (certificate == nullptr || certificateKey == nullptr || X509_verify(certificate, authorityKey) != 1
        || X509_check_private_key(certificate, certificateKey) != 1
        || X509_check_issued(authority, certificate) != X509_V_OK) {
        return false;
    }
    time_t soon = std::time(nullptr) + RenewDaysBefore * Day;
    // X509_cmp_time gives 0 for a time it cannot read, so only a positive result counts as good.
    return X509_cmp_time(X509_get0_notAfter(certificate), &soon) > 0;
}

} // namespace

LocalTls LocalTls::Ensure(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Fail(fmt::format("cannot create the folder {}: {}", folder.string(), error.message()));
    }
    LocalTls files{folder / "ca.pem", folder / "localhost.pem", folder / "localhost-key.pem"};
    const std::filesystem::path authorityKeyFile = folder / "ca-key.pem";

    Key authorityKey = ReadKey(authorityKeyFile);
    Certificate authority = ReadCertificate(files.AuthorityFile);
    if (!authorityKey || !authority || X509_check_private_key(authority.get(), authorityKey.get()) != 1) {
        authorityKey = MakeKey();
        authority = Sign("Zarezora local portal authority", authorityKey.get(), nullptr, authorityKey.get(),
            AuthorityDays);
        // A stop between these two writes leaves a key and a certificate that do not match, which
        // the check above finds on the next run.
        WriteKey(authorityKeyFile, authorityKey.get());
        WriteCertificate(files.AuthorityFile, authority.get());
    }

    Key key = ReadKey(files.KeyFile);
    Certificate certificate = ReadCertificate(files.CertificateFile);
    if (!StillGood(certificate.get(), authority.get(), authorityKey.get(), key.get())) {
        key = MakeKey();
        certificate = Sign("localhost", key.get(), authority.get(), authorityKey.get(), CertificateDays);
        WriteKey(files.KeyFile, key.get());
        WriteCertificate(files.CertificateFile, certificate.get());
    }
    return files;
}

} // namespace Portal
