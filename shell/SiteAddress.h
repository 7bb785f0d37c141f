// The site of the more-games page and the best-score service, a setting of the build.
#pragma once
#include <string>

// The address of a page of the site: the site address, "/", then the path and query.
std::string SiteAddress(const std::string& pathAndQuery);
