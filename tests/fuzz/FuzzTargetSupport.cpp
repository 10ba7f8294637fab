// Linked into every fuzz target but the drawing-file reader's, which has
// its own.

// The text codec keeps one iconv converter per code page for the life of
// the process (a handful at most); glibc hides the pointers into them, so
// LeakSanitizer would report each as lost.
extern "C" const char* __lsan_default_suppressions() { return "leak:iconv_open\n"; }
