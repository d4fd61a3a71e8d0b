# Copies a text file with DOS line ends (CR LF), whatever line ends the checkout gave it.
# cmake -DIN=source -DOUT=target -P dos_text.cmake
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT}.new "${text}")
file(RENAME ${OUT}.new ${OUT})
