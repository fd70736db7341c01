// The address book editor (menu item 1).
#pragma once

void run_address_editor();
