// A small IMAP server on the go-imap library for the tests: IMAP4rev1 without NAMESPACE, UIDPLUS
// or CONDSTORE, answering `LIST "" ""` with `(\Noselect) "/" "/"` as the library does. Its memory
// storage numbers UIDs upwards and never gives one out twice, and one lock guards it, as clients
// may hold several connections. Listens on 127.0.0.1 and prints the port as its first line.
//
//	go-imap-server -user name:password [-user …] [-port 0] [-separator /] [-refuse-keywords] [-refuse-search FOLDER] [-max-message-size N]
package main

import (
	"errors"
	"flag"
	"fmt"
	"io"
	"log"
	"net"
	"os"
	"sort"
	"strings"
	"sync"
	"time"

	"github.com/emersion/go-imap"
	"github.com/emersion/go-imap/backend"
	"github.com/emersion/go-imap/backend/backendutil"
	"github.com/emersion/go-imap/backend/memory"
	"github.com/emersion/go-imap/server"
)

type users []string

func (u *users) String() string     { return strings.Join(*u, ",") }
func (u *users) Set(v string) error { *u = append(*u, v); return nil }

var (
	port           = flag.Int("port", 0, "the port on 127.0.0.1 (0: one the system picks)")
	separator      = flag.String("separator", "/", "the hierarchy separator")
	refuseKeywords = flag.Bool("refuse-keywords", false, "answer NO to an APPEND or STORE with a keyword")
	refuseSearch   = flag.String("refuse-search", "", "answer NO to every SEARCH in the folder of this name")
	maxSize        = flag.Int("max-message-size", 0, "answer NO to an APPEND of a message larger than this (0: any size)")
	lock           sync.Mutex // guards every user's folders and messages
)

var errKeywords = errors.New("Keywords are not supported")
var errSearch = errors.New("This folder cannot be searched")
var errTooLarge = errors.New("The message is larger than this server takes")

// Whether the flags hold a keyword (a flag without a leading backslash) this server refuses.
func refused(flags []string) bool {
	if !*refuseKeywords {
		return false
	}
	for _, f := range flags {
		if !strings.HasPrefix(f, "\\") {
			return true
		}
	}
	return false
}

type store struct{ users map[string]*user }

func (s *store) Login(_ *imap.ConnInfo, name, password string) (backend.User, error) {
	lock.Lock()
	defer lock.Unlock()
	u, ok := s.users[name]
	if !ok || u.password != password {
		return nil, backend.ErrInvalidCredentials
	}
	return u, nil
}

type user struct {
	name, password string
	folders        map[string]*folder
}

func (u *user) Username() string { return u.name }
func (u *user) Logout() error    { return nil }

func (u *user) ListMailboxes(subscribed bool) ([]backend.Mailbox, error) {
	lock.Lock()
	defer lock.Unlock()
	names := make([]string, 0, len(u.folders))
	for name, f := range u.folders {
		if !subscribed || f.subscribed {
			names = append(names, name)
		}
	}
	sort.Strings(names)
	out := make([]backend.Mailbox, 0, len(names))
	for _, name := range names {
		out = append(out, u.folders[name])
	}
	return out, nil
}

func (u *user) GetMailbox(name string) (backend.Mailbox, error) {
	lock.Lock()
	defer lock.Unlock()
	if f, ok := u.folders[canonical(name)]; ok {
		return f, nil
	}
	return nil, backend.ErrNoSuchMailbox
}

func canonical(name string) string {
	if strings.EqualFold(name, "INBOX") {
		return "INBOX"
	}
	return name
}

func (u *user) CreateMailbox(name string) error {
	lock.Lock()
	defer lock.Unlock()
	name = canonical(name)
	if _, ok := u.folders[name]; ok {
		return errors.New("Mailbox already exists")
	}
	u.folders[name] = newFolder(name, u)
	return nil
}

func (u *user) DeleteMailbox(name string) error {
	lock.Lock()
	defer lock.Unlock()
	name = canonical(name)
	if _, ok := u.folders[name]; !ok || name == "INBOX" {
		return errors.New("Cannot delete this mailbox")
	}
	delete(u.folders, name)
	return nil
}

func (u *user) RenameMailbox(from, to string) error {
	lock.Lock()
	defer lock.Unlock()
	from, to = canonical(from), canonical(to)
	f, ok := u.folders[from]
	if _, taken := u.folders[to]; !ok || taken || from == "INBOX" {
		return errors.New("Cannot rename this mailbox")
	}
	delete(u.folders, from)
	f.name = to
	u.folders[to] = f
	return nil
}

type folder struct {
	name        string
	user        *user
	subscribed  bool
	uidValidity uint32
	uidNext     uint32
	messages    []*memory.Message
}

var validity = uint32(time.Now().Unix())

func newFolder(name string, u *user) *folder {
	validity++
	return &folder{name: name, user: u, subscribed: true, uidValidity: validity, uidNext: 1}
}

func (f *folder) Name() string { return f.name }
func (f *folder) Check() error { return nil }

func (f *folder) Info() (*imap.MailboxInfo, error) {
	return &imap.MailboxInfo{Delimiter: *separator, Name: f.name}, nil
}

func (f *folder) SetSubscribed(subscribed bool) error {
	lock.Lock()
	defer lock.Unlock()
	f.subscribed = subscribed
	return nil
}

func (f *folder) permanentFlags() []string {
	flags := []string{imap.SeenFlag, imap.AnsweredFlag, imap.FlaggedFlag, imap.DeletedFlag, imap.DraftFlag}
	if !*refuseKeywords {
		flags = append(flags, "\\*")
	}
	return flags
}

func (f *folder) Status(items []imap.StatusItem) (*imap.MailboxStatus, error) {
	lock.Lock()
	defer lock.Unlock()
	status := imap.NewMailboxStatus(f.name, items)
	status.Flags = []string{imap.SeenFlag, imap.AnsweredFlag, imap.FlaggedFlag, imap.DeletedFlag, imap.DraftFlag}
	status.PermanentFlags = f.permanentFlags()
	for i, m := range f.messages {
		if !hasFlag(m.Flags, imap.SeenFlag) && status.UnseenSeqNum == 0 {
			status.UnseenSeqNum = uint32(i + 1)
		}
	}
	for _, item := range items {
		switch item {
		case imap.StatusMessages:
			status.Messages = uint32(len(f.messages))
		case imap.StatusUidNext:
			status.UidNext = f.uidNext
		case imap.StatusUidValidity:
			status.UidValidity = f.uidValidity
		case imap.StatusRecent:
			status.Recent = 0
		case imap.StatusUnseen:
			for _, m := range f.messages {
				if !hasFlag(m.Flags, imap.SeenFlag) {
					status.Unseen++
				}
			}
		}
	}
	return status, nil
}

func hasFlag(flags []string, flag string) bool {
	for _, f := range flags {
		if f == flag {
			return true
		}
	}
	return false
}

// The messages whose sequence number (or UID) the set holds, with their sequence numbers.
func (f *folder) chosen(uid bool, set *imap.SeqSet) (picked []*memory.Message, seqs []uint32) {
	for i, m := range f.messages {
		id := uint32(i + 1)
		if uid {
			id = m.Uid
		}
		if set.Contains(id) {
			picked = append(picked, m)
			seqs = append(seqs, uint32(i+1))
		}
	}
	return
}

func (f *folder) ListMessages(uid bool, set *imap.SeqSet, items []imap.FetchItem, ch chan<- *imap.Message) error {
	defer close(ch)
	lock.Lock()
	picked, seqs := f.chosen(uid, set)
	fetched := make([]*imap.Message, 0, len(picked))
	for i, m := range picked {
		if out, err := m.Fetch(seqs[i], items); err == nil {
			fetched = append(fetched, out)
		}
	}
	lock.Unlock()
	for _, out := range fetched {
		ch <- out
	}
	return nil
}

func (f *folder) SearchMessages(uid bool, criteria *imap.SearchCriteria) ([]uint32, error) {
	if *refuseSearch != "" && f.name == *refuseSearch {
		return nil, errSearch
	}
	lock.Lock()
	defer lock.Unlock()
	var ids []uint32
	for i, m := range f.messages {
		if ok, err := m.Match(uint32(i+1), criteria); err != nil || !ok {
			continue
		}
		if uid {
			ids = append(ids, m.Uid)
		} else {
			ids = append(ids, uint32(i+1))
		}
	}
	return ids, nil
}

func (f *folder) add(m memory.Message) {
	m.Uid = f.uidNext
	f.uidNext++
	f.messages = append(f.messages, &m)
}

func (f *folder) CreateMessage(flags []string, date time.Time, body imap.Literal) error {
	if refused(flags) {
		return errKeywords
	}
	bytes, err := io.ReadAll(body)
	if err != nil {
		return err
	}
	if *maxSize > 0 && len(bytes) > *maxSize {
		return errTooLarge
	}
	if date.IsZero() {
		date = time.Now()
	}
	lock.Lock()
	defer lock.Unlock()
	f.add(memory.Message{Date: date, Size: uint32(len(bytes)), Flags: flags, Body: bytes})
	return nil
}

func (f *folder) UpdateMessagesFlags(uid bool, set *imap.SeqSet, op imap.FlagsOp, flags []string) error {
	if refused(flags) && op != imap.RemoveFlags {
		return errKeywords
	}
	lock.Lock()
	defer lock.Unlock()
	picked, _ := f.chosen(uid, set)
	for _, m := range picked {
		m.Flags = backendutil.UpdateFlags(m.Flags, op, flags)
	}
	return nil
}

func (f *folder) CopyMessages(uid bool, set *imap.SeqSet, to string) error {
	lock.Lock()
	defer lock.Unlock()
	dest, ok := f.user.folders[canonical(to)]
	if !ok {
		return backend.ErrNoSuchMailbox
	}
	picked, _ := f.chosen(uid, set)
	for _, m := range picked {
		dest.add(memory.Message{Date: m.Date, Size: m.Size, Flags: append([]string(nil), m.Flags...), Body: m.Body})
	}
	return nil
}

func (f *folder) Expunge() error {
	lock.Lock()
	defer lock.Unlock()
	kept := f.messages[:0]
	for _, m := range f.messages {
		if !hasFlag(m.Flags, imap.DeletedFlag) {
			kept = append(kept, m)
		}
	}
	f.messages = kept
	return nil
}

func main() {
	var accounts users
	flag.Var(&accounts, "user", "name:password of a user (repeatable)")
	flag.Parse()
	s := &store{users: map[string]*user{}}
	for _, account := range accounts {
		name, password, ok := strings.Cut(account, ":")
		if !ok {
			log.Fatalf("a user is name:password, not %q", account)
		}
		u := &user{name: name, password: password, folders: map[string]*folder{}}
		u.folders["INBOX"] = newFolder("INBOX", u)
		s.users[name] = u
	}
	listener, err := net.Listen("tcp", fmt.Sprintf("127.0.0.1:%d", *port))
	if err != nil {
		log.Fatal(err)
	}
	fmt.Println(listener.Addr().(*net.TCPAddr).Port)
	os.Stdout.Sync()
	srv := server.New(s)
	srv.AllowInsecureAuth = true
	srv.ErrorLog = log.New(os.Stderr, "", log.LstdFlags)
	log.Fatal(srv.Serve(listener))
}
