/** The program's version, set by the page build from the top-level CMakeLists.txt (see build/version.ts). */
declare const __KORVANTA_VERSION__: string;
/** The host of the maker's web site, set by the page build from the top-level CMakeLists.txt. */
declare const __KORVANTA_SITE_HOST__: string;
