// Linked into every test program: the sanitizers' settings that CI gives them, from
// tests/sanitizer-options, which scripts/check exports too; so a test program run by hand, through
// ctest or directly, reports what CI reports and no more. The sanitizers read these before the
// environment's *SAN_OPTIONS, which still add to them or override them. In a tree built without a
// sanitizer nothing calls them.

extern "C" {

const char* __asan_default_options() {
    return ORBALON_ASAN_OPTIONS;
}

const char* __lsan_default_options() {
    return ORBALON_LSAN_OPTIONS;
}

const char* __ubsan_default_options() {
    return ORBALON_UBSAN_OPTIONS;
}

const char* __tsan_default_options() {
    return ORBALON_TSAN_OPTIONS;
}

}
