#pragma once
// The views above the shell, made for the program and placed in the main window and the
// forms table.

class TFormMain;
class TKontrolerAplikacjiMarkiOgolny;

void UtworzWidoki(TKontrolerAplikacjiMarkiOgolny& marka, TFormMain& okno);
