// The maker's web site and support address. Everything that links to the site or names the support address
// takes it from here; the host comes from the top-level CMakeLists.txt, which hands it to the back end as well.

export const siteHost = __KORVANTA_SITE_HOST__;
export const siteUrl = `https://${siteHost}`;
export const supportEmail = `support@${siteHost}`;
