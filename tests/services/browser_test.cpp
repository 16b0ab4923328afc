#include "services/browser.h"

#include "tests/services/service_test.h"

namespace services_test {
namespace {

using Browser = ServiceTest;

TEST_F(Browser, EachOpenedAddressIsRecordedInOrder) {
    services::LocalBrowser browser;
    browser.OpenURL("https://example.org/privacy");
    browser.OpenURL("https://example.org/privacy?lang=fr&x=\"q\"");

    EXPECT_EQ(Records("browser.jsonl"),
              (std::vector<nlohmann::json>{
                  {{"kind", "open"}, {"url", "https://example.org/privacy"}},
                  {{"kind", "open"}, {"url", "https://example.org/privacy?lang=fr&x=\"q\""}}}));
}

TEST_F(Browser, AnEmptyAddressThrowsAndOpensNothing) {
    services::LocalBrowser browser;
    EXPECT_THROW(browser.OpenURL(""), std::invalid_argument);
    EXPECT_TRUE(Records("browser.jsonl").empty());
}

}  // namespace
}  // namespace services_test
