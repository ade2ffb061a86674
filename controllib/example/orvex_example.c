/* Drives Lumetra through the control library: starts it when it does not
 * run, sets the scope and the generator, reads one record and shows the
 * front panel's state. Build: cc orvex_example.c $(pkg-config --cflags --libs orvex) */
#include <orvex.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void pause_ms(long ms) {
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&t, NULL);
}

int main(void) {
    static int32_t ch1[4099], ch2[4099];
    int32_t state[11];
    int i;

    if (Start_Orvex())
        printf("Lumetra started\n");
    else
        printf("Lumetra runs already (or could not be started)\n");

    Voltage1(1);    /* 1 V/div */
    Voltage2(2);    /* 0.3 V/div */
    Time(8);        /* 1 ms/div */
    TrgLevel(140);
    RunOn(1);
    SetGen(1, 1000.0f, 2.5f); /* 1 kHz sine, 2.5 Vpp */

    for (i = 0; i < 500 && !DataReady(); ++i) pause_ms(10);
    if (DataReady()) {
        ReadCh2(ch2);
        ReadCh1(ch1);
        printf("record: %d S/s, CH1 full scale %d mV, first codes %d %d %d\n", ch1[0], ch1[1], ch1[3],
               ch1[4], ch1[5]);
    } else {
        printf("no record yet\n");
    }
    if (GetSettings(state))
        printf("CH1 %d, CH2 %d, timebase %d, trigger level %d\n", state[0], state[1], state[2], state[10]);
    return EXIT_SUCCESS;
}
