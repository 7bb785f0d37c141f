// Linked into every test program: the sanitizers' settings that CI gives them (scripts/check), so
// that a test program run by hand, through ctest or directly, reports what CI reports and no more.
// The sanitizers read these before the environment's *SAN_OPTIONS, which still add to them or
// override them. In a tree built without a sanitizer nothing calls them.

#define ORBALON_TESTS_FILE(name) ORBALON_TESTS_FOLDER "/" name

extern "C" {

const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=0:strict_string_checks=1";
}

// Allocations that system libraries keep for the life of the process, listed in lsan.supp (SDL's
// audio device, opened and closed again on the sound thread, keeps some).
const char* __lsan_default_options() {
    return "suppressions=" ORBALON_TESTS_FILE("lsan.supp") ":print_suppressions=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

const char* __tsan_default_options() {
    return "suppressions=" ORBALON_TESTS_FILE("tsan.supp") ":halt_on_error=1:second_deadlock_stack=1";
}

}
