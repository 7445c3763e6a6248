// The maker's web site and support address. Everything that links to the site or names the support address
// takes it from here.

export const siteHost = "korvanta.example";
export const siteUrl = `https://${siteHost}`;
export const supportEmail = `support@${siteHost}`;
