#pragma once

namespace marbellow {

struct App;

// Creates the versioned save sub-folder ("1.3.1") when the options file does not exist yet, so
// the options and the progress can be written. A failure is printed and start-up goes on.
void createSaveFolder(App& app);

} // namespace marbellow
