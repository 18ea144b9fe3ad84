#pragma once
// Which fields of the main window show their numbers rounded for reading.
namespace kalvo {

class QtPanel;

// The read-outs, "T, с", the guide values R2, K3, R4 and the indicators show at
// most twelve significant digits, the travel times "—" until measured. The input
// fields, also those the program writes into (V0's VX and VY), show their text.
void showReadableNumbers(QtPanel& panel);

}  // namespace kalvo
