/** The program's version, set by the page build from the top-level CMakeLists.txt (see build/version.ts). */
declare const __KORVANTA_VERSION__: string;
/** The host of the maker's web site, set by the page build from the top-level CMakeLists.txt. */
declare const __KORVANTA_SITE_HOST__: string;
/** The failure codes, details and sentences of backend/common/failure_codes.hpp, set by the page build (see build/failureMarks.ts). */
declare const __KORVANTA_FAILURE_MARKS__: unknown;
