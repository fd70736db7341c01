// The setup screen: one full-screen form over every setting of the
// configuration, the choice of the current tree by its base name, and the
// saving of both configuration files when the form is left.
#pragma once

extern const char* const setup_screen_text[25];   // the setup image as shown
extern const char* const setup_screen_attrs[25];  // one colour key per cell

// Runs the setup screen until ESC, PgUp or PgDn; always saves on leaving.
void run_setup();

// Makes the edited base_name the tree in use: cleans its file-name part
// (blanks, control characters and codes above 127 become "_", a "." ends it,
// at most 8 characters), then reads the headings and the name list order of
// that tree's settings file, or sets the three default headings when it has
// none. Remembers the result as the last adopted base name.
void adopt_base_name();

// The setup image for put_screen: 25 x 80 (character, attribute) pairs.
const unsigned char* setup_screen_image();
// Builds the image into `image` (4000 bytes); 0, or -1 when malformed.
int build_setup_screen(unsigned char* image);
