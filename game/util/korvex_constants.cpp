/*
 * Reads the links file into a local Links, checks the addresses it reads, and only then moves the
 * result into the one static set behind the accessors.
 */
#include "game/util/korvex_constants.h"

#include "game/content/content_file.h"

namespace game {
namespace {

std::string ReadAddress(const ContentValue& value) {
  std::string address = value.AsNonEmptyString();
  if (!address.starts_with("https://") && !address.starts_with("http://"))
    value.Fail("expected a web address starting with https:// or http://");
  return address;
}

}  // namespace

KorvexConstants::Links& KorvexConstants::Current() {
  static Links links;
  return links;
}

void KorvexConstants::Load(const std::string& relativePath) {
  const ContentFile file = ContentFile::Open(relativePath);
  const ContentValue root = file.Root();
  Links links;
  const ContentValue website = root.Field("KORVEX_WEBSITE_URL");
  links.Website = ReadAddress(website);
  if (!links.Website.ends_with('/')) website.Fail("the website address must end with a slash (pages are added to it)");
  links.PrivacyPolicy = links.Website + kPrivacyPolicyPage;
  links.TermsOfService = links.Website + kTermsOfServicePage;
  links.FacebookPage = ReadAddress(root.Field("KORVEX_FB_PAGE_URL"));
  links.InstagramPage = ReadAddress(root.Field("KORVEX_IG_PAGE_URL"));
  // Comes after the last Field call, since a field not yet asked for would count as unread.
  file.RejectUnreadFields();
  Current() = std::move(links);
}

}  // namespace game
