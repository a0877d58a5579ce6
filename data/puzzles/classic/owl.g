Owl
by Tavlo
© 2026 The Tavlo developers
#d
   0:   #FFFFFF   background
   b:X  #000000   black
: rows
2b 2b
3b 3b
11b
13b
2b 5b 2b
1b 1b 3b 1b 1b
1b 3b 3b 3b 1b
1b 1b 3b 1b 1b
2b 2b 2b 2b
6b 6b
13b
2b 3b 3b 2b
3b 5b 4b
5b 1b 5b
11b
9b
15b
1b 1b 1b 1b
: columns
5b 1b
2b 2b 6b 1b
4b 1b 6b 2b
3b 3b 2b 5b
2b 1b 3b 5b
3b 9b
11b 3b
6b 1b 5b
11b 3b
3b 9b
2b 1b 3b 5b
3b 3b 2b 5b
4b 1b 6b 2b
2b 2b 6b 1b
5b 1b 1b
