/* The start of a bare Cortex-M program run in qemu: the vector table, the copy of the
 * initialised data and the zeroed RAM, then main(), its output over semihosting and its status
 * handed back to qemu through exit(). */
#include <stdlib.h>

extern unsigned long _sidata, _sdata, _edata, _sbss, _ebss, _estack;
extern void initialise_monitor_handles(void);
int main(void);

void reset_handler(void);
void reset_handler(void) {
    const unsigned long* from = &_sidata;
    unsigned long* to = &_sdata;
    while (to < &_edata)
        *to++ = *from++;
    for (to = &_sbss; to < &_ebss;)
        *to++ = 0;
    initialise_monitor_handles();
    exit(main());
}

static void fault_handler(void) {
    exit(99);
}

__attribute__((section(".vectors"), used)) void (*const vectors[16])(void) = {
    (void (*)(void))(unsigned long)&_estack,
    reset_handler,
    fault_handler, /* NMI */
    fault_handler, /* hard fault */
    fault_handler, /* memory management */
    fault_handler, /* bus fault */
    fault_handler, /* usage fault */
};
