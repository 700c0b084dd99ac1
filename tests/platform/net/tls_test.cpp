/*
 * Checks that a request refuses an HTTPS server whose certificate no trust store holds. The test
 * writes a fresh key and certificate, serves them on a loopback port, shows that a client with
 * verification off gets the answer, and then expects the request to fail without a body.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <thread>

#include "platform/net/web_request.h"
#include "tests/support/net_test.h"

using namespace platform;
using net_test::NetTest;

namespace {

// A self-signed certificate for 127.0.0.1, which no trust store holds.
bool WriteSelfSigned(const std::string& certFile, const std::string& keyFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        // Versions count from zero, so 2 means an X.509 v3 certificate.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago for an hour, so dates cannot cause the refusal.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equals subject, as in any self-signed certificate; the name is copied, so it is
        // filled in first.
        X509_set_issuer_name(cert, name);
        // Signing comes last because the signature covers the fields set above.
        ok = X509_sign(cert, key, EVP_sha256()) > 0;
    }
    if (ok) {
        FILE* c = std::fopen(certFile.c_str(), "w");
        FILE* k = std::fopen(keyFile.c_str(), "w");
        ok = c && k && PEM_write_X509(c, cert) && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
        if (c) std::fclose(c);
        if (k) std::fclose(k);
    }
    // Both calls accept null, and the certificate holds its own reference to the key.
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

TEST_F(NetTest, UntrustedCertificateIsAConnectionError) {
    testing_support::TempDir dir;
    ASSERT_TRUE(WriteSelfSigned(dir.File("cert.pem"), dir.File("key.pem")));
    httplib::SSLServer tls(dir.File("cert.pem").c_str(), dir.File("key.pem").c_str());
    ASSERT_TRUE(tls.is_valid());
    // One request per connection, so no idle connection delays the shutdown.
    tls.set_keep_alive_max_count(1);
    tls.Get("/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("leaked", "text/plain"); });
    const int port = tls.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { tls.listen_after_bind(); });

    // The server does answer TLS clients that skip the check...
    httplib::SSLClient trusting("127.0.0.1", port);
    trusting.enable_server_certificate_verification(false);
    auto direct = trusting.Get("/secret");
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->body, "leaked");

    // ...but a request never skips it.
    auto r = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/secret");
    r->Send();
    EXPECT_TRUE(StepUntilDone(*r));
    EXPECT_EQ(r->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(r->text(), "");
    EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();

    // stop() ends the listening loop that join() waits for.
    tls.stop();
    serving.join();
}

}  // namespace
