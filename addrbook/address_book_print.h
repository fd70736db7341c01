// The "ADDRESS" second phase: the printed address book from ADDRBOOK.TMP.
#pragma once

void print_address_book();
