/*
 * Builds a page address, dropping one trailing slash of the site.
 */
#include "shell/SiteAddress.h"

std::string SiteAddress(const std::string& pathAndQuery) {
    std::string site = ORBALON_SITE;
    if (!site.empty() && site.back() == '/')
        site.pop_back();
    return site + "/" + pathAndQuery;
}
