#pragma once
// Live blocks of the program's operator new; a balanced piece of code leaves it unchanged.
long LiveAllocationCount();
