/** The program's version, set by the page build from the top-level CMakeLists.txt (see build/version.ts). */
declare const __KORVANTA_VERSION__: string;
