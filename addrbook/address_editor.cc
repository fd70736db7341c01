// The address book editor (menu item 1).
#include "addrbook/address_editor.h"

void run_address_editor() {}
