#include <gtest/gtest.h>

#include "backends/curl/HttpHop.h"

namespace supportsdk {
namespace {

TEST(HttpAddress, takesOnlyPlainHosts) {
    for (const char* good :
         {"http://127.0.0.1:8080/sdk/v1/app/get", "HTTPS://Example.test", "http://[::1]:1/",
          "https://example.test/a/../b?c=%20d&e[]=1#f", "https://example.test?x=1"}) {
        EXPECT_TRUE(HttpAddress::parse(good)) << good;
    }
    for (const char* bad : {"",
                            "example.test/a",
                            "/a",
                            "http:/example.test/",
                            "http:///example.test/",
                            "http://",
                            "http://:80/",
                            "ftp://example.test/",
                            "file:///etc/passwd",
                            "http://a b/",
                            "http://user@example.test/",
                            "http://user:word@example.test/",
                            "http://example.test\\@evil.test/",
                            "http://ex%61mple.test/",
                            "http://example.test:99999/",
                            "http://[::1/",
                            "http://example.test\r\nX-Evil: 1/",
                            "http://example.test\t/a",
                            "http://ex\xc3\xa4mple.test/",
                            "ht tp://example.test/",
                            "http:\\\\example.test\\a"}) {
        EXPECT_FALSE(HttpAddress::parse(bad)) << bad;
    }
    EXPECT_FALSE(HttpAddress::parse(std::string("http://a\0b/", 11)));
}

TEST(HttpAddress, knowsLoopback) {
    for (const char* near : {"http://127.8.8.8/", "http://LOCALHOST:1/", "http://a.localhost./",
                             "http://[::1]/", "http://0x7f.1/"}) {
        EXPECT_TRUE(HttpAddress::parse(near)->isLoopback()) << near;
    }
    for (const char* far : {"http://127.0.0.1.example.test/", "http://128.0.0.1/", "http://[::2]/",
                            "http://notlocalhost/"}) {
        EXPECT_FALSE(HttpAddress::parse(far)->isLoopback()) << far;
    }
}

TEST(HttpAddress, resolvesReferences) {
    const auto base = HttpAddress::parse("http://a.test:81/x/y?q#f");
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"z", "http://a.test:81/x/z"},
        {"/z?w", "http://a.test:81/z?w"},
        {"../../z", "http://a.test:81/z"},
        {"?w", "http://a.test:81/x/y?w"},
        {"//b.test/z", "http://b.test/z"},
        {"https://b.test", "https://b.test"},
        {"/z?u=http://c", "http://a.test:81/z?u=http://c"},
        {"b z?\xc3\xa4 w", "http://a.test:81/x/b%20z?%C3%A4%20w"},
        {"/\\b.test", "http://a.test:81/%5Cb.test"},
        {"\\\\b.test/z", "http://a.test:81/x/%5C%5Cb.test/z"},
        {"\r\n//b.test/", "http://a.test:81/x/%0D%0A//b.test/"},
        {"//b.test?z w", "http://b.test/?z%20w"},
        {"/100% {z}\"<>\x7f^`|", "http://a.test:81/100%%20%7Bz%7D%22%3C%3E%7F%5E%60%7C"}};
    for (const auto& [reference, expected] : cases) {
        const auto target = base->resolve(reference);
        ASSERT_TRUE(target) << reference;
        EXPECT_EQ(target->text(), expected);
    }
    for (const char* bad : {"", "ftp://b.test/", "javascript:x", "http:z", "a b:z", "//b .test/",
                            "//u@b.test/", "//b.test\\z", "http:///b.test", "data:text/plain,x"}) {
        EXPECT_FALSE(base->resolve(bad)) << bad;
    }
}

HttpHop hop(const std::string& url, const std::string& method = "POST") {
    return {*HttpAddress::parse(url),
            method,
            {{"x-quorrand-Token", "t"},
             {"Content-Type", "application/json"},
             {"Cookie", "c"},
             {"X-Other", "o"}},
            true};
}

std::vector<std::string> names(const HttpHop& of) {
    std::vector<std::string> names;
    for (const auto& each : of.headers) names.push_back(each.first);
    return names;
}

TEST(Redirects, changeTheMethodOnlyWhereTheStatusSaysSo) {
    const struct {
        int status;
        const char* before;
        const char* after;
    } cases[] = {{301, "POST", "GET"},  {302, "POST", "GET"},  {303, "POST", "GET"},
                 {307, "POST", "POST"}, {308, "POST", "POST"}, {302, "PUT", "PUT"},
                 {303, "PUT", "GET"},   {303, "HEAD", "HEAD"}};
    for (const auto& each : cases) {
        auto next = followRedirect(hop("http://a.test/", each.before), each.status, "/b", "");
        auto& to = std::get<HttpHop>(next);
        EXPECT_EQ(to.method, each.after) << each.status << each.before;
        EXPECT_EQ(to.sendsBody, to.method == each.before) << each.status << each.before;
        EXPECT_EQ(names(to).size(), to.sendsBody ? 4U : 3U) << "a body and its type go together";
    }
}

TEST(Redirects, keepConfinedHeadersAtTheirOrigin) {
    const auto from = hop("https://a.test/");
    for (const char* same : {"https://a.test:443/b", "https://A.test/b", "/b"}) {
        auto next = followRedirect(from, 307, same, "X-Quorrand-");
        EXPECT_EQ(names(std::get<HttpHop>(next)).size(), 4U) << same;
    }
    for (const char* other : {"https://a.test:444/b", "https://b.a.test/b", "https://a.test./b"}) {
        auto next = followRedirect(from, 307, other, "X-Quorrand-");
        EXPECT_EQ(names(std::get<HttpHop>(next)),
                  (std::vector<std::string>{"Content-Type", "X-Other"}))
            << other;
    }
    auto upgrade = followRedirect(hop("http://a.test/"), 307, "https://a.test/", "X-Quorrand-");
    EXPECT_EQ(names(std::get<HttpHop>(upgrade)).size(), 2U) << "another scheme is another origin";
}

}  // namespace
}  // namespace supportsdk
