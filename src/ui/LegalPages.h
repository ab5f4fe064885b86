// Where the terms of use and the privacy policy are: on the web under the legal pages' host
// (a setting), and as the game's own copies in the read-only data folder.
#pragma once
#include <string>

struct LegalPages {
    static constexpr const char* kPrivacyFile = "PrivacyPolicy.html";
    static constexpr const char* kTermsFile = "TermsOfUse.html";

    /// `host` with its scheme, e.g. "https://legal.zorblet.example"; a trailing "/" is dropped.
    static std::string TermsOfUse(const std::string& host);
    static std::string PrivacyPolicy(const std::string& host);
    /// The addresses under the shipped default host.
    static std::string DefaultTermsOfUse();
    static std::string DefaultPrivacyPolicy();
    /// "file:///…/name" for a file of `folder`: absolute, with the characters an address
    /// cannot carry percent-escaped (a folder named "My Games" still opens).
    static std::string LocalFile(const std::string& folder, const std::string& name);
};
