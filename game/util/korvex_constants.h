#pragma once
// KorvexConstants: the maker's link addresses. The website and the two social pages are
// settings, read from content/links.json at start (Load); the privacy and terms pages are
// the website followed by their page names. Until Load has run every address is empty.

#include <string>

namespace game {

class KorvexConstants {
 public:
  static constexpr const char* kContentFile = "content/links.json";
  static constexpr const char* kPrivacyPolicyPage = "privacy_policy.html";
  static constexpr const char* kTermsOfServicePage = "terms_of_service.html";

  // Throws ContentError for a missing file, a missing field, or an address that is not an
  // http(s) address (the website must also end in a slash, since pages are appended to it).
  // The addresses change only when the whole file is good.
  static void Load(const std::string& relativePath = kContentFile);

  static const std::string& KORVEX_WEBSITE_URL() { return Current().Website; }
  static const std::string& KORVEX_PRIVACY_POLICY_URL() { return Current().PrivacyPolicy; }
  static const std::string& KORVEX_TERMS_OF_SERVICE_URL() { return Current().TermsOfService; }
  static const std::string& KORVEX_FB_PAGE_URL() { return Current().FacebookPage; }
  static const std::string& KORVEX_IG_PAGE_URL() { return Current().InstagramPage; }

 private:
  struct Links {
    std::string Website;
    std::string PrivacyPolicy;
    std::string TermsOfService;
    std::string FacebookPage;
    std::string InstagramPage;
  };
  static Links& Current();
};

}  // namespace game
