Tiny
#d
   0:   #FFFFFF   background
   1:X  #000000   black
   y:y  yellow
: rows
1 1y

: columns
1

1y
