// The cause of a failed system call in the user's language, for the
// messages of the window, of plotwerk-render and of the image-file library:
// under a German locale of messages in German, from the C library's own
// translation where the system has it, else from a small table of the
// common causes; otherwise in the C library's words as they are. Standard
// C++ and POSIX only, so that the image-file library links it as well.
#pragma once

#include <string>

namespace plotwerk {

// The text for an errno value, UTF-8.
std::string SystemErrorText(int errnum);

// The same for a cause that arrives only as the C library's English words
// (the toolkit's file errors): the text of the errno those words belong
// to, or the cause unchanged when they belong to none.
std::string SystemCauseText(const std::string& cause);

// Whether the locale of messages that the environment names (LANGUAGE,
// then LC_ALL, LC_MESSAGES, LANG, as the C library reads them) is German.
bool GermanMessagesWanted();

} // namespace plotwerk
