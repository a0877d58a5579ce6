Sailing Ship
by Tavlo
© 2026 The Tavlo developers
#d
   0:   #FFFFFF   background
   b:X  #000000   black
: rows


1b 1b
1b 4b
10b 4b
10b 1b
1b 10b
1b 10b 1b
18b 1b
25b
25b
25b
10b 1b 9b
10b 1b 9b
20b
13b 1b
18b 1b
26b
27b
27b
27b
1b 1b 1b
2b 1b 1b 1b 3b
31b
29b
28b
4b 3b 3b 3b 3b 5b
25b
24b
22b
2b 2b 2b 2b 2b 2b 2b
32b
: columns
2b 2b
3b 2b
3b 3b 1b
6b 5b 5b 1b
6b 5b 6b 1b
6b 5b 9b
6b 5b 9b
6b 5b 3b 3b 1b
24b 1b
13b 7b 1b
17b 9b
17b 3b 5b
17b 7b 1b
8b 7b 7b 1b
8b 7b 7b 1b
24b 5b
8b 7b 9b
8b 7b 7b 1b
8b 7b 7b 1b
17b 3b 3b 1b
13b 9b
6b 4b 9b
6b 4b 7b 1b
19b 3b 1b
6b 4b 7b 1b
4b 6b 4b 9b
2b 6b 4b 9b
2b 6b 4b 6b 1b
2b 4b 4b 1b
4b 1b
2b 2b
1b 2b
