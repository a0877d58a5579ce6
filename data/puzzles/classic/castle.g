Castle
by Tavlo
© 2026 The Tavlo developers
#d
   0:   #FFFFFF   background
   b:X  #000000   black
: rows
1b 1b
2b 2b
3b 3b
1b 1b
3b 3b
1b 1b 1b 1b 1b 1b 1b 1b
5b 5b 4b
5b 5b 4b
2b 2b 2b 2b 2b 1b
2b 3b 1b 4b 1b 2b 1b
20b
20b
3b 12b 3b
3b 5b 5b 3b
8b 8b
8b 8b
8b 8b
8b 8b
: columns
13b
1b 12b
8b 8b
2b 1b 6b 4b
1b 13b
9b
8b
9b
4b 4b
7b
3b 4b
8b
13b
8b
9b
8b
7b 4b
3b 1b 12b
7b 8b
1b 1b 12b
