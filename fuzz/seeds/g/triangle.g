Cat: Tom
by someone
#d
   0:   #FFFFFF   background
   b:X  #000000   black
   r:@  #FF0000   red
   t:/  black/red
: rows
1b 1r
2t
: columns
1b
1r 1t
1t
