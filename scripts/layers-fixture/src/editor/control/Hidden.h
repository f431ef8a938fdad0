/* Names Widget by forward declaration alone, without including Widget.h or Qsci. */
class Widget;
