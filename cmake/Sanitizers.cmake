# One switch puts every target of the tree under ASan and UBSan, so the test
# suite runs once plainly and once instrumented from the same sources.
if(PLOTWERK_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()

# Environment for tests run under the sanitizers. Leaks inside the system's
# font and display libraries are theirs, not ours, and are suppressed by name.
# The write-fault tests preload a library ahead of the runtime, which the
# link-order check would refuse.
set(PLOTWERK_SANITIZER_ENV
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:verify_asan_link_order=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0")
