// The built-in configuration: the main window's record, the version, the content security
// policy with its script hashes and the shell-open rule.
#include <gtest/gtest.h>

#include <tuple>

#include "common/app_version.hpp"
#include "config/app_context.hpp"
#include "config/inline_scripts.hpp"

namespace korvanta {
namespace {

// The version is the build's own (a release changes it, not this test); the one window record is the
// main window, which opens within its own limits.
TEST(AppContext, MainWindowRecordAndIdentity) {
  auto context = build_app_context({});
  EXPECT_EQ(context.product_name, "Korvanta");
  EXPECT_EQ(context.identifier, "com.korvanta.app");
  EXPECT_EQ(context.version_text, kAppVersion);
  SemanticVersion built = parse_semantic_version(std::string(kAppVersion));
  EXPECT_EQ(std::tie(context.version.major, context.version.minor, context.version.patch, context.version.pre_release),
            std::tie(built.major, built.minor, built.patch, built.pre_release));
  ASSERT_EQ(context.windows.size(), 1u);
  const WindowConfig* main = context.window("main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(context.window("Main"), nullptr);
  EXPECT_FALSE(main->create_at_start);
  EXPECT_EQ(main->page, "index.html");
  EXPECT_EQ(main->title, context.product_name);
  ASSERT_TRUE(main->min_size && main->max_size);
  EXPECT_LE(main->min_size->width, main->size.width);
  EXPECT_LE(main->size.width, main->max_size->width);
  EXPECT_LE(main->min_size->height, main->size.height);
  EXPECT_LE(main->size.height, main->max_size->height);
  EXPECT_TRUE(main->centered);
  EXPECT_TRUE(main->drops_reported);
  EXPECT_FALSE(main->developer_tools);
  EXPECT_FALSE(main->zoom_hotkeys);
  EXPECT_EQ(context.default_icon.size(), 4096u);
}

TEST(AppContext, SemanticVersions) {
  EXPECT_EQ(parse_semantic_version("1.20.3+build.7").build, "build.7");
  for (const char* bad : {"0.3", "01.2.3", "1.2.3-", "1.2.3-be..ta", "v1.2.3", "1.2.3 "})
    EXPECT_THROW(parse_semantic_version(bad), std::invalid_argument) << bad;
}

TEST(ContentSecurityPolicy, HeaderExtendsScriptAndConnectSourcesOnly) {
  auto policy = built_in_content_security_policy();
  EXPECT_EQ(policy.header_for("/index.html", {"'sha256-AAA='", "'sha256-BBB='"}),
            "default-src 'self'; script-src 'self' 'sha256-AAA=' 'sha256-BBB='; "
            "style-src 'self' 'unsafe-inline'; connect-src 'self' ipc: https://autoconfig.thunderbird.net; "
            "img-src 'self' data: blob: https:; font-src 'self'; worker-src 'self' blob:; media-src blob:; "
            "frame-src 'self' blob:; object-src 'none'; base-uri 'self'; form-action 'self'");
  EXPECT_NE(policy.header_for("/explorer.html", {}, {"http://127.0.0.1:4711"})
                .find("; connect-src 'self' ipc: https://autoconfig.thunderbird.net http://127.0.0.1:4711; img-src"),
            std::string::npos);
  policy.exempt = {"script-src", "connect-src"};
  EXPECT_NE(policy.header_for("/index.html", {"'sha256-AAA='"}).find("script-src 'self'; "), std::string::npos);
  EXPECT_NE(policy.header_for("/index.html", {}, {"http://127.0.0.1:4711"}).find("thunderbird.net; img-src"),
            std::string::npos);
}

TEST(ContentSecurityPolicy, ThePrintPageLoadsNoRemoteImage) {
  auto policy = built_in_content_security_policy();
  for (const char* page : {"/index.html", "/explorer.html"})
    EXPECT_NE(policy.header_for(page, {}).find("; img-src 'self' data: blob: https:; "), std::string::npos) << page;
  EXPECT_EQ(policy.header_for("/print.html", {}),
            "default-src 'self'; script-src 'self'; "
            "style-src 'self' 'unsafe-inline'; connect-src 'self' ipc: https://autoconfig.thunderbird.net; "
            "img-src 'self' data:; font-src 'self'; worker-src 'self' blob:; media-src blob:; "
            "frame-src 'self' blob:; object-src 'none'; base-uri 'self'; form-action 'self'");
}

TEST(InlineScripts, FindsTheTextOfScriptsWithoutSource) {
  std::string html =
      "<html><head><script type=\"module\" crossorigin src=\"/a.js\"></script></head>\n"
      "<body><!-- <script>commented()</script> -->\n"
      "<SCRIPT data-x='a>b'>\n  first();\n</SCRIPT>\n"
      "<scripts>not a script</scripts><script>second()</script></body></html>";
  auto scripts = inline_scripts(html);
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_EQ(scripts[0], "\n  first();\n");
  EXPECT_EQ(scripts[1], "second()");
  EXPECT_TRUE(inline_scripts("<p>no scripts</p><script src=x>").empty());
}

TEST(InlineScripts, PolicyHashOfAScript) {
  // The SHA-256 of the text, in base64, as a policy source.
  EXPECT_EQ(csp_hash_source("document.title='inline-ran';"), "'sha256-lLpnBvmo4P2PwTzc6pr2weLro4sKp57MfRnLZHz5k3I='");
  EXPECT_EQ(csp_hash_source(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
}

TEST(ShellOpenRule, AddressesTheDefaultHandlerMayOpen) {
  auto context = build_app_context({});
  struct Case {
    const char* address;
    bool allowed;
  } cases[] = {
      {"https://example.com", true},     {"http://example.com/a?b#c", true}, {"mailto:anna@example.com", true},
      {"tel:+4912345", false},           {"tel:012345", true},               {"https://", false},
      {"https://x", false},              {"file:///etc/passwd", false},      {"javascript:alert(1)", false},
      {"ftp://example.com/", false},     {"HTTPS://example.com", false},     {"https://example.com\nx", false},
  };
  for (const auto& c : cases) EXPECT_EQ(context.may_open_with_shell(c.address), c.allowed) << c.address;
}

}  // namespace
}  // namespace korvanta
