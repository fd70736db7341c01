// The printed address book: the "ADDRESS" second phase reading ADDRBOOK.TMP.
#include "addrbook/address_book_print.h"

void print_address_book() {}
